#include "gui/shell/system_font.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace tarvex {

QFont SystemFont() {
    // The file names two families, "DejaVu Sans" and "DejaVu Sans Condensed"; only the second
    // selects the condensed widths the layouts are measured in.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(":/fonts/DejaVuSansCondensed-Bold.ttf");
        for (const QString& f : QFontDatabase::applicationFontFamilies(id)) {
            if (f.contains("Condensed")) return f;
        }
        return QString("DejaVu Sans Condensed");
    }();
    QFont font(family);
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

}  // namespace tarvex
