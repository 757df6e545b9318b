#include "gui/shell/system_font.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <future>

namespace tarvex {

namespace {

std::future<void> g_fontConfiguration;

}  // namespace

void StartLoadingFontConfiguration() {
    // FcInit may be called from any thread, and by Qt at the same time: a second loading of the
    // configuration is dropped, whichever finishes last.
    if (!g_fontConfiguration.valid()) {
        g_fontConfiguration = std::async(std::launch::async, [] { FcInit(); });
    }
}

QFont SystemFont() {
    if (g_fontConfiguration.valid()) g_fontConfiguration.get();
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
