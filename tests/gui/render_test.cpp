// A rendering paints with the live screen's own code: the same pixels as the screen the user
// opens with the same card and period.
#include "gui/shell/render.h"

#include <QClipboard>
#include <QGuiApplication>

#include "screen_fixture.h"

namespace tarvex {
namespace {

using Render = ScreenTest;

TEST_F(Render, MatchesTheLiveScreen) {
    struct Case {
        int screen;
        int openButton;
        int periodButton;  // 0: the period the screen opens on
        int period;
    };
    const Case cases[] = {
        {kMainScreen, 0, 0, 1},
        {kFrequencyAnalyzer, cmOpenFrequencyAnalyzer, 0, 1},
        {kFrequencyAnalyzer, cmOpenFrequencyAnalyzer, cmPeriodButton52, 3},
    };
    for (const Case& c : cases) {
        AnalyzerScreen* live = m_main;
        if (c.openButton) live = Open(c.openButton);
        ASSERT_NE(live, nullptr);
        if (c.periodButton) Click(*live, c.periodButton);
        const QImage shown = live->ClientImage();

        RenderRequest request;
        request.screen = c.screen;
        request.period = c.period;
        std::string error;
        const QImage rendered = RenderScreenImage(request, error);
        EXPECT_EQ(error, "");
        ASSERT_FALSE(rendered.isNull()) << c.screen;
        EXPECT_EQ(rendered.size(), QSize(640, 440) * rendered.devicePixelRatio());
        EXPECT_EQ(rendered.convertToFormat(QImage::Format_RGB32),
                  shown.convertToFormat(QImage::Format_RGB32))
            << "screen " << c.screen << " period " << c.period;
        if (live != m_main) live->Command(cmExit);
        Settle();
        Shared().screenId = kMainScreen;
    }
}

TEST_F(Render, AScreenWithoutItsTypeIsRefused) {
    // A row whose factory is missing cannot be rendered; nothing else is opened for it.
    RenderRequest request;
    request.screen = 99;
    std::string error;
    EXPECT_TRUE(RenderScreenImage(request, error).isNull());
    EXPECT_NE(error.find("99"), std::string::npos);
}

}  // namespace
}  // namespace tarvex

namespace tarvex {
namespace {

TEST_F(Render, CtrlCCopiesTheClientAreaAsAPicture) {
    AnalyzerScreen* screen = Open(cmOpenFrequencyAnalyzer);
    ASSERT_NE(screen, nullptr);
    QGuiApplication::clipboard()->clear();
    QApplication::setActiveWindow(screen);
    screen->activateWindow();
    QTest::keyClick(screen, Qt::Key_C, Qt::ControlModifier);
    Settle();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
              screen->ClientImage().convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace tarvex
