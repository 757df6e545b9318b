// The client area of a window: 640 by 440 pixels whose coordinates are the screens' own, backed by
// a surface at the screen's device pixel ratio so that drawing outside paint is kept.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <optional>

#include "gui/shell/primitives.h"

namespace tarvex {

class AnalyzerScreen;

inline constexpr int kCanvasWidth = 640;
inline constexpr int kCanvasHeight = 440;

class Canvas : public QWidget {
public:
    explicit Canvas(AnalyzerScreen& screen);

    void Invalidate(const QRegion& region);
    void PaintPending();
    QImage& Surface();
    void ShowSurface() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    AnalyzerScreen& m_screen;
    QImage m_surface;
    QRegion m_invalid;
};

// Draws on a window's surface outside paint; the window shows the result when this ends.
class ScreenDC {
public:
    explicit ScreenDC(Canvas& canvas);
    ~ScreenDC();
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    DeviceContext& operator*() { return *m_dc; }

private:
    Canvas& m_canvas;
    std::optional<DeviceContext> m_dc;
};

}  // namespace tarvex
