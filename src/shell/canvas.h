// The client area of a window: 640 by 440 pixels whose coordinates are the screens' own, backed by
// a surface at the screen's device pixel ratio so that drawing outside paint is kept.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

namespace tarvex {

class AnalyzerScreen;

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

private:
    AnalyzerScreen& m_screen;
    QImage m_surface;
    QRegion m_invalid;
};

}  // namespace tarvex
