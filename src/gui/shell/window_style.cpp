#include "gui/shell/window_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

namespace tarvex {

namespace {

// An icon made when it is first needed, by `make`; until then nothing is read.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    // The style's icons are never null, and asking must not read the file.
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& Icon() {
        if (!m_icon) m_icon = m_make();
        return *m_icon;
    }

    std::function<QIcon()> m_make;
    std::optional<QIcon> m_icon;
};

}  // namespace

WindowStyle::WindowStyle(const QString& base) : QProxyStyle(base) {}

QIcon WindowStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                const QWidget* widget) const {
    // Only where nothing of the moment is asked for: an option given is not kept for later.
    if (icon != SP_ToolBarHorizontalExtensionButton || option != nullptr) {
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    // The widget or the style may be gone by the time the icon is drawn.
    QPointer<QWidget> owner(const_cast<QWidget*>(widget));
    QPointer<QStyle> style(baseStyle());
    return QIcon(new DeferredIconEngine([icon, owner, style]() -> QIcon {
        if (!style) return {};
        return style->standardIcon(icon, nullptr, owner.data());
    }));
}

void UseWindowStyle() {
    if (dynamic_cast<WindowStyle*>(QApplication::style())) return;
    // Over the style the application would have used, with every way of choosing it (the
    // desktop's, QT_STYLE_OVERRIDE, -style).
    QApplication::setStyle(new WindowStyle(QApplication::style()->name()));
}

}  // namespace tarvex
