// Tooltips that stay inside the screen they belong to: long lines are broken at spaces to fit
// its width, and the tip is moved so that it lies wholly within the screen.
#pragma once

#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace tarvex {

// What a tip adds around its text (frame and margins), at the most, in pixels across.
inline constexpr int kToolTipChrome = 24;

// Each line of `text` broken at spaces so that none is wider than `width` pixels in `metrics`;
// a single word wider than that stands alone on its line. Lines already short enough, and the
// line breaks of the text, are kept as they are.
QString WrapToolTip(const QString& text, const QFontMetrics& metrics, int width);

// The top left corner of a tip of `size` shown for the pointer at `pointer`: below and right of
// it where that fits inside `area`, moved left and above it where it does not, and never out of
// `area` on the left or top. A tip larger than `area` is pinned to its top left corner.
QPoint ToolTipCorner(QPoint pointer, QSize size, const QRect& area);

// Shows `text` as the tooltip of `widget` for the pointer at `globalPos`, wrapped to the width of
// `area` (global coordinates) and placed inside it.
void ShowToolTipWithin(QWidget& widget, QPoint globalPos, const QString& text, const QRect& area);

// The tip on show, or nullptr.
QWidget* ShownToolTip();

}  // namespace tarvex
