#include "gui/shell/canvas.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include "gui/shell/colours.h"
#include "gui/shell/tool_tips.h"

namespace tarvex {

namespace {

// The cursor's mark: a black ring and a white one just inside it, around the element, so that it
// shows on every colour of the screens.
constexpr int kMarkOutset = 2;

std::optional<CursorMove> MoveOfKey(int key) {
    switch (key) {
        case Qt::Key_Left:
            return CursorMove::kLeft;
        case Qt::Key_Right:
            return CursorMove::kRight;
        case Qt::Key_Up:
            return CursorMove::kUp;
        case Qt::Key_Down:
            return CursorMove::kDown;
        case Qt::Key_Home:
            return CursorMove::kFirst;
        case Qt::Key_End:
            return CursorMove::kLast;
        default:
            return std::nullopt;
    }
}

}  // namespace

Canvas::Canvas(QWidget& parent, CanvasClient& client) : QWidget(&parent), m_client(client) {
    setObjectName("canvas");
    setFixedSize(kCanvasWidth, kCanvasHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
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
    ++m_generation;
    ElementsMayHaveChanged();
    m_invalid += region;
    update(region);
}

void Canvas::PaintPending() {
    QImage& surface = Surface();
    if (m_invalid.isEmpty()) return;
    const QRegion clip = m_invalid;
    m_invalid = QRegion();
    DeviceContext dc(surface, clip);
    m_client.PaintCanvas(dc);
}

void Canvas::SetCursorStop(bool stop) { setFocusPolicy(stop ? Qt::TabFocus : Qt::NoFocus); }

bool Canvas::MarkShown() const { return m_keyboardReached && hasFocus() && m_cursor >= 0; }

void Canvas::paintEvent(QPaintEvent* event) {
    PaintPending();
    QPainter painter(this);
    // Rectangle by rectangle: through a clip of one rectangle the picture is copied as it is,
    // while a clip of several (where a child widget paints its own background) makes Qt blend it
    // span by span, handing the spans to other threads and waiting for them.
    for (const QRect& part : event->region()) {
        painter.setClipRect(part);
        painter.drawImage(QPoint(0, 0), m_surface);
    }
    painter.setClipRegion(event->region());
    if (!MarkShown()) return;
    // The mark lies over the picture on the widget alone: the surface keeps what the screen drew.
    const std::vector<ScreenElement> elements = m_client.CanvasElements();
    if (m_cursor >= static_cast<int>(elements.size())) return;
    const ScreenElement& e = elements[static_cast<std::size_t>(m_cursor)];
    const QRect r = (e.mark.isNull() ? e.rect : e.mark)
                        .adjusted(-kMarkOutset, -kMarkOutset, kMarkOutset, kMarkOutset);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(r);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(r.adjusted(1, 1, -1, -1));
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_client.CanvasClicked(event->position().toPoint());
}

void Canvas::SetCursor(int index) {
    const std::vector<ScreenElement> elements = m_client.CanvasElements();
    m_cursor = elements.empty() ? -1 : std::clamp(index, 0, static_cast<int>(elements.size()) - 1);
    CursorMoved(elements);
}

void Canvas::PressElement(int index) {
    const std::vector<ScreenElement> elements = m_client.CanvasElements();
    if (index < 0 || index >= static_cast<int>(elements.size())) return;
    const ScreenElement& e = elements[static_cast<std::size_t>(index)];
    if (e.pressable) m_client.CanvasClicked(e.pressAt);
    ++m_generation;
    ElementsMayHaveChanged();
}

void Canvas::ElementsMayHaveChanged() {
    if (m_changePending || !QAccessible::isActive()) return;
    m_changePending = true;
    QTimer::singleShot(0, this, [this] {
        m_changePending = false;
        Q_EMIT ElementsChanged();
    });
}

void Canvas::CursorMoved(const std::vector<ScreenElement>& elements) {
    ++m_generation;
    update();
    if (m_cursor < 0 || m_cursor >= static_cast<int>(elements.size())) {
        QToolTip::hideText();
        return;
    }
    const ScreenElement& e = elements[static_cast<std::size_t>(m_cursor)];
    if (hasFocus() && m_keyboardReached) {
        // Beside the element, as the mouse resting at its right edge would show it.
        const QPoint at(e.rect.right(), e.rect.top() + std::min(e.rect.height() / 2, 16));
        if (e.toolTip.isEmpty()) {
            QToolTip::hideText();
        } else {
            ShowToolTipWithin(*this, mapToGlobal(at), e.toolTip, m_client.ToolTipArea());
        }
    }
    if (QAccessible::isActive() && hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(m_cursor);
        QAccessible::updateAccessibility(&focus);
    }
}

void Canvas::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Keys that a button on the canvas passes on go on to the window.
    if (!plain || !hasFocus()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    const bool wasShown = m_keyboardReached;
    m_keyboardReached = true;
    if (const std::optional<CursorMove> move = MoveOfKey(key)) {
        const std::vector<ScreenElement> elements = m_client.CanvasElements();
        const int from = std::min(m_cursor, static_cast<int>(elements.size()) - 1);
        m_cursor = MoveCursor(elements, from, *move);
        CursorMoved(elements);
        return;
    }
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        PressElement(m_cursor);
        SetCursor(m_cursor);
        return;
    }
    if (m_client.CanvasKey(key)) {
        // The cursor follows what the key picked.
        const std::vector<ScreenElement> elements = m_client.CanvasElements();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (elements[i].picked) m_cursor = static_cast<int>(i);
        }
        if (m_cursor >= static_cast<int>(elements.size())) m_cursor = elements.empty() ? -1 : 0;
        CursorMoved(elements);
        return;
    }
    m_keyboardReached = wasShown;
    QWidget::keyPressEvent(event);
}

void Canvas::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // The window's own first focus shows no mark; Tab, Backtab or a shortcut to it do.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason) {
        m_keyboardReached = true;
    }
    if (m_cursor < 0) {
        // The cursor starts on the picked element, else on the first.
        const std::vector<ScreenElement> elements = m_client.CanvasElements();
        for (std::size_t i = 0; i < elements.size() && m_cursor < 0; ++i) {
            if (elements[i].picked) m_cursor = static_cast<int>(i);
        }
        if (m_cursor < 0 && !elements.empty()) m_cursor = 0;
    }
    SetCursor(m_cursor);
}

void Canvas::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    m_keyboardReached = false;
    update();
}

bool Canvas::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = m_client.CanvasToolTip(help->pos());
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        // Inside the screen, menu bar included, whatever the tip says.
        ShowToolTipWithin(*this, help->globalPos(), text, m_client.ToolTipArea());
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
