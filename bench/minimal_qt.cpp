// The floor of a start to the first frame: the least a Qt Widgets program does to show one
// painted 640x480 window, built with this tree's flags. It paints the window in one colour with
// one line of text in the application's font (what every window with words pays: the font
// database and the first glyphs), and quits when the window is closed, as the analyser does;
// should nobody close it, it quits by itself a while after its first frame.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kUnclosedQuitMs = 10000;

class Frame : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x2a, 0x7f, 0xd4));
        painter.drawText(20, 40, "Frequency Analyses");
        if (!m_painted) QTimer::singleShot(kUnclosedQuitMs, qApp, &QApplication::quit);
        m_painted = true;
    }

private:
    bool m_painted = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Frame frame;
    frame.setFixedSize(kWidth, kHeight);
    frame.show();
    return app.exec();
}
