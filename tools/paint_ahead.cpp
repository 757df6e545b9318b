// Paints pictures when the program is built, by the code that paints them in the program, for
// its resources (see gui/shell/painted_ahead.h).
//
//   paint_ahead OUTDIR NAME SCALE...    writes OUTDIR/NAME@SCALE for every SCALE
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdio>

#include "gui/shell/painted_ahead.h"
#include "gui/shell/picture_art.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kWriteError = 1;
constexpr double kLargestScale = 8;

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: paint_ahead OUTDIR NAME SCALE...\n");
        return kUsageError;
    }
    const QDir out(args[0]);
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "paint_ahead: cannot make %s\n", qPrintable(args[0]));
        return kWriteError;
    }
    const QByteArray name = args[1].toLatin1();
    for (const QString& arg : args.mid(2)) {
        bool ok = false;
        const double scale = arg.toDouble(&ok);
        // The file is named as the program will ask for it, so the scale must be written so too.
        if (!ok || !(scale >= 1) || scale > kLargestScale || QString::number(scale) != arg) {
            std::fprintf(stderr, "paint_ahead: bad scale %s\n", qPrintable(arg));
            return kUsageError;
        }
        const QImage image = tarvex::RenderPicture(name.toStdString(), scale);
        const QByteArray bytes = tarvex::PaintedAheadBytes(image);
        if (bytes.isEmpty()) {
            std::fprintf(stderr, "paint_ahead: %s is no picture that can be kept\n",
                         name.constData());
            return kUsageError;
        }
        const QString path = out.filePath(tarvex::PaintedAheadName(name.toStdString(), scale));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.flush()) {
            std::fprintf(stderr, "paint_ahead: %s: %s\n", qPrintable(path),
                         qPrintable(file.errorString()));
            return kWriteError;
        }
    }
    return 0;
}
