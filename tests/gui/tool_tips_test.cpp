// Tooltips: wrapped and placed inside the screen they belong to, on every screen; the regression
// chart's lines and the frequency chart's clamped bars answer too.
#include "gui/shell/tool_tips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

#include "core/analyses/regression.h"
#include "core/archive/frequency_chart.h"
#include "core/history/calendar.h"
#include "core/history/card_columns.h"
#include "core/history/record_csv.h"
#include "screen_fixture.h"

namespace tarvex {
namespace {

constexpr int kAreaWidth = 640;

int WidestLine(const QString& text, const QFontMetrics& metrics) {
    int widest = 0;
    for (const QString& line : text.split('\n')) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

TEST(ToolTipText, LongLinesBreakAtSpacesToFitTheWidth) {
    const QFontMetrics metrics(QToolTip::font());
    const int width = kAreaWidth - kToolTipChrome;
    const QString longLine =
        "Hearts 7: rating 3.5481 (1.0577 before the shift), grade 9.94 of 10; drawn 16, 3, 1, 0 "
        "and 0 times in the five spans, oldest first; and once more, so that it is long enough "
        "to need a third line of its own at any ordinary size of the tooltip font";
    ASSERT_GT(metrics.horizontalAdvance(longLine), 2 * width);
    const struct {
        QString text;
        int lines;  // at the least
    } cases[] = {
        {longLine, 3},
        {"short\nand two lines", 2},
        {longLine + "\nexpected 20.0 by chance; this count is as expected", 4},
    };
    for (const auto& c : cases) {
        const QString wrapped = WrapToolTip(c.text, metrics, width);
        EXPECT_LE(WidestLine(wrapped, metrics), width) << wrapped.toStdString();
        EXPECT_GE(wrapped.count('\n') + 1, c.lines) << wrapped.toStdString();
        // Only spaces became line breaks: nothing lost, nothing added.
        QString back = wrapped;
        EXPECT_EQ(back.replace('\n', ' '), QString(c.text).replace('\n', ' '));
    }
    EXPECT_EQ(WrapToolTip("short\nand two lines", metrics, width), "short\nand two lines");
    // A word wider than the width stands alone rather than being cut.
    const QString word(200, 'W');
    EXPECT_EQ(WrapToolTip("a " + word + " b", metrics, 100), "a\n" + word + "\nb");
}

TEST(ToolTipText, TheTipIsPlacedInsideTheArea) {
    const QRect area(0, 0, 640, 480);
    const struct {
        QPoint pointer;
        QSize size;
        QPoint corner;
    } cases[] = {
        {{100, 100}, {200, 40}, {102, 116}},  // below and right of the pointer
        {{600, 100}, {300, 40}, {340, 116}},  // moved left to end at the right side
        {{100, 460}, {200, 40}, {102, 416}},  // above the pointer near the bottom
        {{630, 470}, {300, 40}, {340, 426}},
        {{10, 10}, {700, 500}, {0, 0}},  // larger than the area: its top left corner
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToolTipCorner(c.pointer, c.size, area), c.corner)
            << c.pointer.x() << "," << c.pointer.y();
        const QRect tip(ToolTipCorner(c.pointer, c.size, area), c.size);
        if (c.size.width() <= area.width()) {
            EXPECT_TRUE(area.contains(tip));
        }
    }
    // An area away from the origin, as a window moved on the desktop.
    EXPECT_EQ(ToolTipCorner({900, 300}, {300, 40}, QRect(300, 200, 640, 480)), QPoint(640, 316));
}

class ToolTipScreens : public ScreenTest {
protected:
    // The tip a rest of the pointer at (x, y) shows over `screen`, or nullptr.
    static QWidget* Hover(AnalyzerScreen& screen, int x, int y) {
        Canvas& canvas = screen.CanvasWidget();
        QHelpEvent event(QEvent::ToolTip, QPoint(x, y), canvas.mapToGlobal(QPoint(x, y)));
        QApplication::sendEvent(&canvas, &event);
        return ShownToolTip();
    }
    // Every tip of `screen` over a grid of points lies inside it; returns how many showed.
    static int ExpectTipsInside(AnalyzerScreen& screen) {
        const QRect area(screen.mapToGlobal(QPoint(0, 0)), screen.size());
        int shown = 0;
        for (int y = 2; y < kCanvasHeight; y += 23) {
            for (int x = 2; x < kCanvasWidth; x += 17) {
                const QString text = screen.ToolTipAt(x, y);
                if (text.isEmpty()) continue;
                QWidget* tip = Hover(screen, x, y);
                ++shown;
                EXPECT_NE(tip, nullptr) << x << "," << y;
                if (!tip) continue;
                EXPECT_TRUE(area.contains(tip->geometry()))
                    << screen.objectName().toStdString() << " " << x << "," << y << ": "
                    << tip->geometry().x() << "," << tip->geometry().y() << " " << tip->width()
                    << "x" << tip->height();
                const auto* label = qobject_cast<QLabel*>(tip);
                EXPECT_NE(label, nullptr);
                if (!label) continue;
                EXPECT_LE(WidestLine(label->text(), QFontMetrics(label->font())),
                          area.width() - kToolTipChrome);
            }
        }
        QToolTip::hideText();
        return shown;
    }
};

TEST_F(ToolTipScreens, EveryTipStaysInsideItsScreen) {
    for (int button :
         {cmOpenFrequencyAnalyzer, cmOpenRegressionAnalyzer, cmOpenConjunctionAnalyzer,
          cmOpenOverdueChart, cmOpenPatterns, cmOpenSkippingTable, cmOpenRandomGenerator}) {
        SCOPED_TRACE(button);
        AnalyzerScreen* screen = Open(button);
        ASSERT_NE(screen, nullptr);
        screen->PaintPending();
        EXPECT_GT(ExpectTipsInside(*screen), 0);
        Click(*screen, cmExit);
    }
    for (int button : {cmOpenFrequencyChartSelect, cmOpenEntrySelect, cmOpenTrendGraphSelect}) {
        SCOPED_TRACE(button);
        AnalyzerScreen* select = Open(button);
        ASSERT_NE(select, nullptr);
        select->PaintPending();
        EXPECT_GT(ExpectTipsInside(*select), 0);
        Click(*select, cmOpenFollowOn);
        AnalyzerScreen* followOn = Front();
        ASSERT_NE(followOn, select);
        followOn->PaintPending();
        ExpectTipsInside(*followOn);
        if (followOn->Button(cmExitToDateSelection)) Click(*followOn, cmExitToDateSelection);
        Click(*select, cmExit);
    }
}

TEST_F(ToolTipScreens, TheOverdueTipIsWrappedToTheScreen) {
    AnalyzerScreen* screen = Open(cmOpenOverdueChart);
    ASSERT_NE(screen, nullptr);
    const int x = CardColumnX(45), y = 200;
    const QString text = screen->ToolTipAt(x, y);
    // Left on one line, the tip would be wider than the window.
    ASSERT_GT(QFontMetrics(QToolTip::font()).horizontalAdvance(text), kAreaWidth);
    const auto* tip = qobject_cast<QLabel*>(Hover(*screen, x, y));
    ASSERT_NE(tip, nullptr);
    EXPECT_GE(tip->text().count('\n'), 1);
    EXPECT_LE(tip->width(), kAreaWidth);
    EXPECT_TRUE(QRect(screen->mapToGlobal(QPoint(0, 0)), screen->size()).contains(tip->geometry()));
    QToolTip::hideText();
}

TEST_F(ToolTipScreens, TheRegressionLinesAnswer) {
    AnalyzerScreen* screen = Open(cmOpenRegressionAnalyzer);
    ASSERT_NE(screen, nullptr);
    const RegressionFigures f = Regression(Shared().Record().Window(), 1);
    // Past 6 Weeks ends on its base at (629, 161): its last pixel is (628, 161).
    EXPECT_EQ(screen->ToolTipAt(628, 161),
              "Past 6 Weeks, regression line of Clubs 2: factor -41.96 (slope -0.04195804 per "
              "draw), falling: drawn less often lately");
    EXPECT_TRUE(screen->ToolTipAt(f.periods[0].line.x1, f.periods[0].line.y1)
                    .startsWith("Past 2 Years, regression line of Clubs 2: factor -0.18"));
    EXPECT_TRUE(screen->ToolTipAt(628, 195).startsWith(
        "Past 3 Months, regression line of Clubs 2: factor 2.39"));

    // Each drawing line gives the date of its draw; the pixel between two lines gives nothing.
    int checked = 0;
    for (int k = 1; k <= 190; ++k) {
        if (!f.drawn[k]) continue;
        const int index = Shared().Record().ArchiveIndexOfRow(k);
        EXPECT_EQ(screen->ToolTipAt(RegressionRowX(k), 120),
                  QString("%1: Clubs 2 drawn (row %2 of the 208 newest draws)")
                      .arg(QString::fromStdString(DrawDateText(index)))
                      .arg(k));
        EXPECT_EQ(screen->ToolTipAt(RegressionRowX(k) - 1, 364),
                  screen->ToolTipAt(RegressionRowX(k), 120));
        EXPECT_EQ(screen->ToolTipAt(RegressionRowX(k) + 1, 120), "");
        EXPECT_EQ(screen->ToolTipAt(RegressionRowX(k), 94), "");
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

TEST_F(ToolTipScreens, AClampedBarOfTheFrequencyChartSaysSo) {
    // The first five cards in every one of 3,400 draws: a range beyond what the least scale
    // carries within the chart.
    std::vector<Draw> archive(3400, Draw{1, 2, 3, 4, 5});
    UseRecord(DrawRecord(HistoryFromArchive(archive)));
    const FrequencyChartFigures f = FrequencyChart(Shared().Record(), 3399);
    ASSERT_TRUE(f.clamped[1]);
    ASSERT_FALSE(f.clamped[6]);
    AnalyzerScreen* chart = OpenFollowOn(cmOpenFrequencyChartSelect, 3399);
    ASSERT_NE(chart, nullptr);
    const QString clamped = chart->ToolTipAt(CardColumnX(1), 200);
    EXPECT_TRUE(clamped.contains("the bar stops at the top of the chart, short of its count"))
        << clamped.toStdString();
    EXPECT_TRUE(clamped.startsWith("Clubs 2: drawn 3400 times")) << clamped.toStdString();
    EXPECT_FALSE(chart->ToolTipAt(CardColumnX(6), 200).contains("the bar stops"));
}

}  // namespace
}  // namespace tarvex
