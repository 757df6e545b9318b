// Writes the program's icon "KX" into a hicolor icon theme tree, painted afresh at each size by the
// code that paints the window icon, so that the desktop's icon and the window's are one picture.
//
//   make_icons OUTDIR SIZE...    writes OUTDIR/SIZExSIZE/apps/tarvex.png for every SIZE
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdio>

#include "gui/shell/picture_art.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kWriteError = 1;
constexpr int kLargestSize = 1024;

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: make_icons OUTDIR SIZE...\n");
        return kUsageError;
    }
    const QSize logical = tarvex::PictureSize("KX");
    const QDir out(args.first());
    for (const QString& arg : args.mid(1)) {
        bool ok = false;
        const int size = arg.toInt(&ok);
        if (!ok || size < 1 || size > kLargestSize) {
            std::fprintf(stderr, "make_icons: bad size %s\n", qPrintable(arg));
            return kUsageError;
        }
        // The icon is square; its scale is chosen so that the painting fills exactly size pixels.
        QImage icon = tarvex::RenderPicture("KX", qreal(size) / logical.width());
        icon.setDevicePixelRatio(1.0);
        if (icon.width() != size || icon.height() != size) {
            std::fprintf(stderr, "make_icons: painted %dx%d for size %d\n", icon.width(),
                         icon.height(), size);
            return kWriteError;
        }
        const QString dir = QString("%1x%1/apps").arg(size);
        const QString path = out.filePath(dir + "/tarvex.png");
        if (!out.mkpath(dir) || !icon.save(path, "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(path));
            return kWriteError;
        }
    }
    return 0;
}
