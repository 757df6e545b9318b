/*
 * Builds the main window from a table of buttons and a title picture. The constructor loads the
 * picture, adds one button per table row under its command number, and last fills the shared
 * state; Paint then only draws the loaded picture.
 */
#include "shell/main_window.h"

#include "history/record_csv.h"
#include "random/random_cards.h"
#include "shell/analyzer_state.h"

namespace tarvex {

namespace {

struct MainButton {
    int id;
    const char* caption;
    int x;
    int y;
    int width;
    int height;
};

// In the order they are created: the left column leans right, the right column left.
constexpr MainButton kMainButtons[] = {
    {1000, "Frequency Analyses", 10, 260, 229, 35},
    {1001, "Regression Analyses", 30, 295, 229, 35},
    {1002, "Conjunction Analyses", 50, 330, 229, 35},
    {1003, "'OVERDUE' Chart", 70, 365, 229, 35},
    {1004, "Frequency Chart", 90, 400, 229, 35},
    {1005, "Patterns", 399, 260, 229, 35},
    {1008, "Skipping Habit Table", 379, 295, 229, 35},
    {1007, "Archives and Trend Analyses", 359, 330, 229, 35},
    {1006, "Enter New or Change Old Data", 339, 365, 229, 35},
    {1009, "Random Generator", 319, 400, 229, 35},
    {1010, "Exit Program", 259, 260, 120, 70},
};

// The title picture is 257 wide, so (640 - 257) / 2 = 191, rounded down, centres it on the canvas.
constexpr int kTitleX = 191;
constexpr int kTitleY = 55;

}  // namespace

void StartState() {
    AnalyzerState& state = State();
    state.screenId = kMainScreen;
    // Assigning frees an earlier record, so pointers into that one go stale.
    state.record = std::make_unique<DrawRecord>(BuiltinHistory());
    state.randomCards = GenerateRandomCards(TimeOfDaySeed());
    state.testedCard = 1;
}

MainWindow::MainWindow() : AnalyzerScreen(nullptr, kMainCaption, "menum") {
    setObjectName("mainWindow");
    Pictures().LoadTitle(PictureScale());
    for (const MainButton& b : kMainButtons)
        AddButton(b.id, b.caption, b.x, b.y, b.width, b.height);
    // Qt deletes the window on close, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    StartState();
}

void MainWindow::Paint(DeviceContext& dc) {
    DrawPicture(dc, kTitleX, kTitleY, Pictures().handles[ScreenPictures::kTitle]);
}

}  // namespace tarvex
