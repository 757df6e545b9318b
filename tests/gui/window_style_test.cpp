// The windows' style: the application's own, but for the menu bar's overflow icon, which is read
// only when it is drawn and is then the style's own picture.
#include "gui/shell/window_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QStyleFactory>
#include <QToolButton>
#include <memory>

#include "screen_fixture.h"

namespace tarvex {
namespace {

QImage PictureOf(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); }

class WindowStyleTest : public ScreenTest {};

TEST_F(WindowStyleTest, AWindowIsDrawnInTheApplicationsStyleWithTheOverflowIconDrawnAsItsOwn) {
    const auto* style = dynamic_cast<const WindowStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr) << "a window was made without the windows' style";
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(style->baseStyle()->name()));
    ASSERT_NE(plain, nullptr);

    // The menu bar's overflow button, hidden while the menu fits, has the style's own icon.
    const auto* overflow = m_main->Menu()->findChild<QToolButton*>("qt_menubar_ext_button");
    ASSERT_NE(overflow, nullptr);
    EXPECT_FALSE(overflow->isVisible());
    const QImage expected =
        PictureOf(plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
    ASSERT_FALSE(expected.isNull());
    EXPECT_FALSE(overflow->icon().isNull());
    EXPECT_TRUE(PictureOf(overflow->icon()) == expected);

    // Every other icon is the style's, as it is.
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton, QStyle::SP_ArrowRight}) {
        EXPECT_TRUE(PictureOf(QApplication::style()->standardIcon(icon)) ==
                    PictureOf(plain->standardIcon(icon)))
            << "icon " << icon;
    }
}

TEST_F(WindowStyleTest, MakingTheStyleAgainKeepsTheOneInPlace) {
    QStyle* before = QApplication::style();
    UseWindowStyle();
    EXPECT_EQ(QApplication::style(), before);
}

}  // namespace
}  // namespace tarvex
