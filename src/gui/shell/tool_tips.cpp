#include "gui/shell/tool_tips.h"

#include <QApplication>
#include <QStringList>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

namespace tarvex {

namespace {

// Where Qt puts a tip, from the pointer: a little right and below, clear of the cursor.
constexpr QPoint kBelowPointer(2, 16);
constexpr int kAbovePointer = 4;

// The name Qt gives its tooltip label.
constexpr const char* kToolTipName = "qtooltip_label";

QString WrapLine(const QString& line, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(line) <= width) return line;
    QStringList lines;
    QString current;
    for (const QString& word : line.split(' ')) {
        const QString longer = current.isEmpty() ? word : current + ' ' + word;
        if (current.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
            current = longer;
        } else {
            lines << current;
            current = word;
        }
    }
    lines << current;
    return lines.join('\n');
}

}  // namespace

QString WrapToolTip(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines;
    for (const QString& line : text.split('\n')) lines << WrapLine(line, metrics, width);
    return lines.join('\n');
}

QPoint ToolTipCorner(QPoint pointer, QSize size, const QRect& area) {
    QPoint corner = pointer + kBelowPointer;
    const int rightEnd = area.left() + area.width();
    const int bottomEnd = area.top() + area.height();
    if (corner.x() + size.width() > rightEnd) corner.setX(rightEnd - size.width());
    if (corner.y() + size.height() > bottomEnd) {
        corner.setY(pointer.y() - kAbovePointer - size.height());
    }
    corner.setX(std::max(corner.x(), area.left()));
    corner.setY(std::max(corner.y(), area.top()));
    return corner;
}

void ShowToolTipWithin(QWidget& widget, QPoint globalPos, const QString& text, const QRect& area) {
    const QFontMetrics metrics(QToolTip::font());
    const QString wrapped = WrapToolTip(text, metrics, area.width() - kToolTipChrome);
    QToolTip::showText(globalPos, wrapped, &widget);
    QWidget* tip = ShownToolTip();
    if (!tip) return;
    // move() places the window's frame; where the platform gives the tip one, its contents
    // stand that far inside it.
    const QPoint frame = tip->geometry().topLeft() - tip->pos();
    tip->move(ToolTipCorner(globalPos, tip->size(), area) - frame);
}

QWidget* ShownToolTip() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == kToolTipName && w->isVisible()) return w;
    }
    return nullptr;
}

}  // namespace tarvex
