// The style the windows are drawn in: the application's own, as it is, but for one icon. Every
// menu bar makes a button for the items that do not fit, and the application's style reads that
// button's icon from an image file as the menu bar is made; reading a first image loads and asks
// every image plugin installed, which was a good part of a start. Here that icon is read when it
// is first drawn, which a window whose menu fits never asks for.
#pragma once

#include <QProxyStyle>

namespace tarvex {

class WindowStyle : public QProxyStyle {
public:
    explicit WindowStyle(const QString& base);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
};

// Makes the application's style a WindowStyle over the one it has, once; later calls do nothing.
void UseWindowStyle();

}  // namespace tarvex
