// The client area of a window: 640 by 440 pixels whose coordinates are the screens' own, backed by
// a surface at the screen's device pixel ratio so that drawing outside paint is kept. It holds a
// keyboard cursor over the elements its client lists.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <optional>
#include <vector>

#include "gui/shell/primitives.h"
#include "gui/shell/screen_elements.h"

namespace tarvex {

inline constexpr int kCanvasWidth = 640;
inline constexpr int kCanvasHeight = 440;

// What a canvas asks of the window it belongs to.
class CanvasClient {
public:
    // Draws what the window shows; changes nothing.
    virtual void PaintCanvas(DeviceContext& dc) const = 0;
    // A left click at `p`.
    virtual void CanvasClicked(QPoint p) = 0;
    // The tooltip at `p`, empty for none.
    virtual QString CanvasToolTip(QPoint p) const = 0;
    // Where a tip may stand, in global coordinates.
    virtual QRect ToolTipArea() const = 0;
    // The elements the window shows, as they stand now.
    virtual std::vector<ScreenElement> CanvasElements() const = 0;
    // A key the cursor does not use (Page Up, Page Down, ...); true when the window used it.
    virtual bool CanvasKey(int key) = 0;
    // The headings of the table the elements make; none where they make no table.
    virtual ElementTable CanvasTable() const = 0;
    // One sentence on what the window shows.
    virtual QString CanvasDescription() const = 0;

protected:
    ~CanvasClient() = default;
};

class Canvas : public QWidget {
    Q_OBJECT

public:
    Canvas(QWidget& parent, CanvasClient& client);

    void Invalidate(const QRegion& region);
    void PaintPending();
    QImage& Surface();
    void ShowSurface() {
        ++m_generation;
        ElementsMayHaveChanged();
        update();
    }

    CanvasClient& Client() const { return m_client; }
    // Whether Tab stops at the canvas: for a window with elements.
    void SetCursorStop(bool stop);
    // The element under the keyboard cursor, -1 for none.
    int Cursor() const { return m_cursor; }
    // Puts the cursor on element `index` and says so: the mark, the tip, a screen reader's focus.
    void SetCursor(int index);
    // Whether the mark of the cursor is drawn: the canvas has the keyboard's focus, and the
    // keyboard has reached it.
    bool MarkShown() const;
    // Does what a click on element `index` does.
    void PressElement(int index);
    // Counts up whenever what the canvas shows may have changed: a list of elements read at one
    // count holds until the next.
    unsigned Generation() const { return m_generation; }

Q_SIGNALS:
    // The elements may show something new: sent once, after a run of changes has ended, and only
    // while an assistive technology listens.
    void ElementsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void CursorMoved(const std::vector<ScreenElement>& elements);
    void ElementsMayHaveChanged();

    CanvasClient& m_client;
    QImage m_surface;
    QRegion m_invalid;
    int m_cursor = -1;
    bool m_keyboardReached = false;
    unsigned m_generation = 0;
    bool m_changePending = false;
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
