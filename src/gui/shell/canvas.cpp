#include "gui/shell/canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "gui/shell/analyzer_screen.h"
#include "gui/shell/colours.h"
#include "gui/shell/tool_tips.h"

namespace tarvex {

Canvas::Canvas(AnalyzerScreen& screen) : QWidget(&screen), m_screen(screen) {
    setObjectName("canvas");
    setFixedSize(kCanvasWidth, kCanvasHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_invalid = QRegion(0, 0, kCanvasWidth, kCanvasHeight);
}

QImage& Canvas::Surface() {
    // The surface follows the device pixel ratio of the screen the window is on; a new ratio
    // starts a fresh surface and a full repaint.
    const qreal ratio = devicePixelRatioF();
    if (m_surface.isNull() || m_surface.devicePixelRatio() != ratio) {
        m_surface = QImage(QSize(kCanvasWidth, kCanvasHeight) * ratio, QImage::Format_RGB32);
        m_surface.setDevicePixelRatio(ratio);
        m_surface.fill(kLightGrey);
        m_invalid = QRegion(0, 0, kCanvasWidth, kCanvasHeight);
    }
    return m_surface;
}

void Canvas::Invalidate(const QRegion& region) {
    m_invalid += region;
    update(region);
}

void Canvas::PaintPending() {
    QImage& surface = Surface();
    if (m_invalid.isEmpty()) return;
    const QRegion clip = m_invalid;
    m_invalid = QRegion();
    DeviceContext dc(surface, clip);
    m_screen.Paint(dc);
}

void Canvas::paintEvent(QPaintEvent* event) {
    PaintPending();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), m_surface);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        m_screen.LeftButtonDown(p.x(), p.y());
    }
}

bool Canvas::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = m_screen.ToolTipAt(help->pos().x(), help->pos().y());
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        // Inside the screen, menu bar included, whatever the tip says.
        const QRect screen(m_screen.mapToGlobal(QPoint(0, 0)), m_screen.size());
        ShowToolTipWithin(*this, help->globalPos(), text, screen);
    }
    return true;
}

ScreenDC::ScreenDC(Canvas& canvas) : m_canvas(canvas) {
    QImage& surface = canvas.Surface();
    m_dc.emplace(surface, QRegion(0, 0, kCanvasWidth, kCanvasHeight));
}

ScreenDC::~ScreenDC() {
    m_dc.reset();
    m_canvas.ShowSurface();
}

}  // namespace tarvex
