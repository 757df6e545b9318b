#include "gui/archive/date_selection_screen.h"

#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <ostream>

#include "core/history/calendar.h"
#include "gui/shell/colours.h"
#include "gui/shell/menus.h"
#include "gui/shell/system_font.h"
#include "screen_fixture.h"
#include "surface_text.h"

namespace tarvex {
namespace {

// What the surface holds now, without running a pending paint: a redraw outside paint must
// already be there.
QColor Raw(AnalyzerScreen& window, int x, int y) { return window.Surface().pixelColor(x, y); }

// The top left corner of the frame around calendar cell (row, column), and the middle of its
// four sides: all red for the picked day, all light grey for every other.
struct FramePoints {
    int row, column;
};
std::vector<QPoint> FrameOf(FramePoints cell) {
    const int left = 40 * cell.column - 15;
    const int top = 36 * cell.row + 55;
    const int right = 40 * cell.column + 14;
    const int bottom = 36 * cell.row + 80;
    return {{left, top},
            {(left + right) / 2, top},
            {(left + right) / 2, bottom},
            {left, (top + bottom) / 2},
            {right, (top + bottom) / 2}};
}

bool Framed(AnalyzerScreen& window, FramePoints cell) {
    for (const QPoint& p : FrameOf(cell)) {
        if (Raw(window, p.x(), p.y()) != kRed) return false;
    }
    return true;
}

// Every cell of the grid: which ones are framed red.
std::vector<std::pair<int, int>> FramedCells(AnalyzerScreen& window) {
    std::vector<std::pair<int, int>> framed;
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 7; ++c) {
            if (Framed(window, {r, c})) framed.emplace_back(r, c);
        }
    }
    return framed;
}

// The draw display's five card boxes, frames included.
const QRect kCardBoxes(QPoint(340, 155), QPoint(605, 197));

// Inside card box j (1..5), within its width-3 frame.
QRect InsideBox(int j) { return QRect(QPoint(55 * j + 290, 160), QPoint(55 * j + 326, 192)); }

bool BoxEmpty(AnalyzerScreen& window, int j) {
    const QRect inside = InsideBox(j);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (Raw(window, x, y) != kLightGrey) return false;
        }
    }
    return true;
}

// The rightmost x of the month title's black letters, drawn at (82,24) after its padding.
int MonthTitleRight(AnalyzerScreen& window) {
    for (int x = 300; x >= 82; --x) {
        for (int y = 24; y < 40; ++y) {
            if (Raw(window, x, y) == kBlack) return x;
        }
    }
    return -1;
}

int Advance(const std::string& text) {
    return QFontMetrics(SystemFont()).horizontalAdvance(QString::fromStdString(text));
}

class DateSelectionScreenTest : public ScreenTest {
protected:
    // The picked draw's date as the screen's date line shows it (SelectedDateText), checked
    // against what it drew there.
    std::string ShownDate(DateSelectionScreen& screen) {
        const CalendarView view = CalendarFor(screen.Kind(), screen.Picked(), Shared().Record());
        EXPECT_EQ(
            TextDifference(screen, view.dateLine.x, view.dateLine.y, view.dateLine.text, kYellow),
            "");
        return view.selectedDateText;
    }

    DateSelectionScreen* OpenDate(int button) {
        auto* screen = dynamic_cast<DateSelectionScreen*>(Open(button));
        EXPECT_NE(screen, nullptr);
        if (screen) screen->PaintPending();
        return screen;
    }
    DateSelectionScreen* OpenAt(int button, RenderOptions options) {
        DateSelectionScreen* screen = OpenDate(button);
        if (screen) screen->PrepareRender(options);
        return screen;
    }
    static void Trigger(AnalyzerScreen& screen, int command) {
        QAction* action = FindMenuCommand(screen.Menu(), command);
        ASSERT_NE(action, nullptr) << command;
        action->trigger();
        Settle();
    }
    static bool Enabled(AnalyzerScreen& screen, int command) {
        QAction* action = FindMenuCommand(screen.Menu(), command);
        EXPECT_NE(action, nullptr) << command;
        return action && action->isEnabled();
    }
};

struct ButtonPlace {
    int id;
    const char* caption;
    QRect geometry;
};

TEST_F(DateSelectionScreenTest, ButtonsOfEachScreen) {
    const struct {
        int button;
        int screenId;
        const char* caption;
        const char* confirm;
        bool firstEntered;
        QRect lastEntered;
    } screens[] = {
        {cmOpenFrequencyChartSelect, kFrequencyChartSelect, "Frequency Chart - Select Date",
         "View Chart", true, QRect(160, 390, 150, 40)},
        {cmOpenEntrySelect, kEntrySelect, "Enter New or Change Old Data - Select Date",
         "Enter/Change Data", false, QRect(10, 390, 300, 40)},
        {cmOpenTrendGraphSelect, kTrendGraphSelect, "Archives - Trend Graph Select Date",
         "View Graph", true, QRect(160, 390, 150, 40)},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.screenId);
        DateSelectionScreen* screen = OpenDate(s.button);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Shared().screenId, s.screenId);
        EXPECT_EQ(screen->windowTitle(), s.caption);
        const ButtonPlace buttons[] = {
            {1020, s.confirm, QRect(318, 310, 310, 60)},
            {cmExit, "Exit", QRect(318, 370, 310, 60)},
            {cmOneDrawBack, "1 Draw Back", QRect(10, 310, 150, 40)},
            {cmEightDrawsBack, "8 Draws Back", QRect(10, 350, 150, 40)},
            {cmOneDrawAhead, "1 Draw Ahead", QRect(160, 310, 150, 40)},
            {cmEightDrawsAhead, "8 Draws Ahead", QRect(160, 350, 150, 40)},
            {cmLastEnteredDraw, "Last Entered Draw", s.lastEntered},
        };
        for (const ButtonPlace& b : buttons) {
            QPushButton* button = screen->Button(b.id);
            ASSERT_NE(button, nullptr) << b.id;
            EXPECT_EQ(button->text(), b.caption);
            EXPECT_EQ(button->geometry(), b.geometry) << b.id;
        }
        QPushButton* first = screen->Button(cmFirstEnteredDraw);
        EXPECT_EQ(first != nullptr, s.firstEntered);
        if (first) {
            EXPECT_EQ(first->text(), "First Entered Draw");
            EXPECT_EQ(first->geometry(), QRect(10, 390, 150, 40));
        }
        // The long steps are on the archive screens only.
        EXPECT_EQ(FindMenuCommand(screen->Menu(), cmGoBack100) != nullptr, s.firstEntered);
        EXPECT_EQ(FindMenuCommand(screen->Menu(), cmGoForward1000) != nullptr, s.firstEntered);
        Click(*screen, cmExit);
        EXPECT_EQ(Shared().screenId, kMainScreen);
    }
}

TEST_F(DateSelectionScreenTest, ChartEndOpensOnTheNewestDraw) {
    DateSelectionScreen* screen = OpenDate(cmOpenFrequencyChartSelect);
    ASSERT_NE(screen, nullptr);
    const AnalyzerState& state = Shared();
    EXPECT_EQ(state.pickedDraw.calendarCursor, 386);
    EXPECT_EQ(ShownDate(*screen), "Wednesday February 26, 1997");
    EXPECT_EQ(ChartEndText(state.pickedDraw.calendarCursor),
              "Wednesday February 26, 1997   (387 Draws)");
    // February 1997 starts on a Saturday: the 26th is in row 5, on Wednesday.
    EXPECT_EQ(FramedCells(*screen), (std::vector<std::pair<int, int>>{{5, 4}}));
    // The fixed parts: the outer frame, the two panels, the grid and the card boxes.
    EXPECT_EQ(Raw(*screen, 1, 200), kRed);
    EXPECT_EQ(Raw(*screen, 5, 200), kMagenta);
    EXPECT_EQ(Raw(*screen, 313, 200), kMagenta);
    EXPECT_EQ(Raw(*screen, 20, 30), kBlue);
    EXPECT_EQ(Raw(*screen, 180, 14), kBlue);
    EXPECT_EQ(Raw(*screen, 180, 302), kBlue);
    EXPECT_EQ(Raw(*screen, 343, 158), kMagenta);
    EXPECT_EQ(Raw(*screen, 603, 194), kMagenta);
    // Every box shows a card.
    for (int j = 1; j <= 5; ++j) EXPECT_FALSE(BoxEmpty(*screen, j)) << j;
}

// Steps of the archive screens from a given draw, through their buttons and menus.
struct ArchiveStep {
    int from;
    int command;
    int to;
};

TEST_F(DateSelectionScreenTest, ChartEndStepsStopAtTheEndsOfTheRecord) {
    const ArchiveStep steps[] = {
        {386, cmOneDrawAhead, 386},    {385, cmOneDrawAhead, 386},    {386, cmLastEnteredDraw, 386},
        {0, cmLastEnteredDraw, 386},   {380, cmEightDrawsAhead, 386}, {379, cmEightDrawsAhead, 386},
        {378, cmEightDrawsAhead, 386}, {377, cmEightDrawsAhead, 385}, {0, cmOneDrawBack, 0},
        {1, cmOneDrawBack, 0},         {5, cmEightDrawsBack, 0},      {7, cmEightDrawsBack, 0},
        {8, cmEightDrawsBack, 0},      {9, cmEightDrawsBack, 1},      {200, cmFirstEnteredDraw, 0},
        {0, cmFirstEnteredDraw, 0},    {286, cmGoForward100, 386},    {285, cmGoForward100, 385},
        {187, cmGoForward200, 386},    {186, cmGoForward200, 386},    {185, cmGoForward200, 385},
        {0, cmGoForward500, 386},      {0, cmGoForward1000, 386},     {99, cmGoBack100, 0},
        {100, cmGoBack100, 0},         {150, cmGoBack100, 50},        {250, cmGoBack200, 50},
        {199, cmGoBack200, 0},         {386, cmGoBack500, 0},         {386, cmGoBack1000, 0},
        {0, cmGoBack1000, 0},          {385, cmGoBack500, 0},
    };
    DateSelectionScreen* screen = OpenDate(cmOpenFrequencyChartSelect);
    ASSERT_NE(screen, nullptr);
    for (const ArchiveStep& s : steps) {
        SCOPED_TRACE(testing::Message() << s.from << " by " << s.command);
        screen->PrepareRender({s.from, -1, kNoDraw});
        ASSERT_EQ(Shared().pickedDraw.calendarCursor, s.from);
        if (screen->Button(s.command)) {
            Click(*screen, s.command);
        } else {
            Trigger(*screen, s.command);
        }
        EXPECT_EQ(Shared().pickedDraw.calendarCursor, s.to);
        EXPECT_EQ(ShownDate(*screen), DrawDateText(s.to));
    }
}

TEST_F(DateSelectionScreenTest, GraphStartOpensOnTheFirstDraw) {
    DateSelectionScreen* screen = OpenDate(cmOpenTrendGraphSelect);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shared().pickedDraw.calendarCursor, 0);
    EXPECT_EQ(ShownDate(*screen), "Saturday January  2, 1993");
    // "January  1993" grows by a space at each end up to 31 characters: nine spaces before it.
    EXPECT_NEAR(MonthTitleRight(*screen), 82 + Advance(std::string(9, ' ') + "January  1993"), 3);
    // January 1993: the 2nd is a Saturday, in row 1, column 7.
    EXPECT_EQ(FramedCells(*screen), (std::vector<std::pair<int, int>>{{1, 7}}));
    EXPECT_EQ(Raw(*screen, 265, 91), kRed);
    EXPECT_EQ(Raw(*screen, 294, 116), kRed);
    EXPECT_EQ(Raw(*screen, 288, 112), kLightGrey);  // the frame is not filled
    EXPECT_EQ(Raw(*screen, 225, 91), kLightGrey);   // the 1st, a Friday, has no draw

    Click(*screen, cmOneDrawBack);
    EXPECT_EQ(Shared().pickedDraw.calendarCursor, 0);
    EXPECT_TRUE(Framed(*screen, {1, 7}));

    const ArchiveStep steps[] = {
        {5, cmEightDrawsBack, 0},     {0, cmOneDrawAhead, 1},       {0, cmEightDrawsAhead, 8},
        {300, cmFirstEnteredDraw, 0}, {10, cmLastEnteredDraw, 386}, {386, cmOneDrawAhead, 386},
    };
    for (const ArchiveStep& s : steps) {
        SCOPED_TRACE(testing::Message() << s.from << " by " << s.command);
        screen->PrepareRender({s.from, -1, kNoDraw});
        Click(*screen, s.command);
        EXPECT_EQ(Shared().pickedDraw.calendarCursor, s.to);
    }
}

TEST_F(DateSelectionScreenTest, ChristmasDayHasNoDraw) {
    DateSelectionScreen* screen = OpenAt(cmOpenTrendGraphSelect, {56, -1, kNoDraw});
    ASSERT_NE(screen, nullptr);
    Settle();
    // December 1993 starts on a Wednesday: the 22nd in row 4, the 29th in row 5, both Wednesdays.
    EXPECT_EQ(FramedCells(*screen), (std::vector<std::pair<int, int>>{{4, 4}}));
    const QString dec22 = screen->ToolTipAt(160, 36 * 4 + 68);
    const QString dec25 = screen->ToolTipAt(280, 36 * 4 + 68);
    const QString dec29 = screen->ToolTipAt(160, 36 * 5 + 68);
    EXPECT_TRUE(dec22.startsWith("Wednesday December 22, 1993: ")) << dec22.toStdString();
    EXPECT_EQ(dec25, "");
    EXPECT_TRUE(dec29.startsWith("Wednesday December 29, 1993: ")) << dec29.toStdString();

    // The step shows at once: the surface has it before any paint runs.
    screen->Command(cmOneDrawAhead);
    EXPECT_EQ(Shared().pickedDraw.calendarCursor, 57);
    EXPECT_EQ(ShownDate(*screen), "Wednesday December 29, 1993");
    EXPECT_EQ(FramedCells(*screen), (std::vector<std::pair<int, int>>{{5, 4}}));
    for (const QPoint& p : FrameOf({4, 4})) EXPECT_EQ(Raw(*screen, p.x(), p.y()), kLightGrey);
}

TEST_F(DateSelectionScreenTest, CalendarToolTipNamesTheDrawOfTheDay) {
    DateSelectionScreen* screen = OpenDate(cmOpenTrendGraphSelect);
    ASSERT_NE(screen, nullptr);
    // The first draw: A of Clubs, 8 of Diamonds, 2, 8 and A of Hearts, in recorded order.
    const Draw& first = Shared().Record().ArchiveDraw(0);
    QString cards;
    for (CardCode c : first) {
        cards += (cards.isEmpty() ? "" : ", ") + QString::fromStdString(CardName(c));
    }
    EXPECT_EQ(screen->ToolTipAt(280, 103), "Saturday January  2, 1993: " + cards);
    EXPECT_EQ(screen->ToolTipAt(280, 139).left(26), "Saturday January  9, 1993:");
    EXPECT_EQ(screen->ToolTipAt(240, 103), "");  // Friday the 1st
    EXPECT_EQ(screen->ToolTipAt(160, 30), "");   // the month title
    EXPECT_EQ(screen->ToolTipAt(450, 170), "");  // the draw panel
}

TEST_F(DateSelectionScreenTest, EntryOpensOnTheNewestDrawAndReachesTheNextOne) {
    DateSelectionScreen* screen = OpenDate(cmOpenEntrySelect);
    ASSERT_NE(screen, nullptr);
    const AnalyzerState& state = Shared();
    EXPECT_EQ(state.pickedDraw.entryDraw, 208);
    EXPECT_EQ(state.pickedDraw.entryTotal, 387);
    EXPECT_EQ(state.pickedDraw.calendarCursor, 386);
    EXPECT_EQ(FramedCells(*screen), (std::vector<std::pair<int, int>>{{5, 4}}));
    for (int j = 1; j <= 5; ++j) EXPECT_FALSE(BoxEmpty(*screen, j)) << j;

    screen->Command(cmOneDrawAhead);
    EXPECT_EQ(state.pickedDraw.entryDraw, 209);
    EXPECT_EQ(state.pickedDraw.calendarCursor, 387);
    EXPECT_EQ(ShownDate(*screen), "Saturday March  1, 1997");
    // March 1997 starts on a Saturday; the next draw has no cards, and nothing of the cards
    // shown before stays in the boxes.
    EXPECT_EQ(FramedCells(*screen), (std::vector<std::pair<int, int>>{{1, 7}}));
    EXPECT_NEAR(MonthTitleRight(*screen), 82 + Advance(std::string(10, ' ') + "March  1997"), 3);
    for (int j = 1; j <= 5; ++j) EXPECT_TRUE(BoxEmpty(*screen, j)) << j;
    for (int j = 1; j <= 5; ++j) {
        EXPECT_EQ(Raw(*screen, 55 * j + 288, 176), kMagenta) << j;  // the box frames stay
    }
    EXPECT_EQ(screen->ToolTipAt(280, 103),
              "Saturday March  1, 1997: the next draw, no cards "
              "entered yet");
    EXPECT_EQ(screen->ToolTipAt(160, 36 * 2 + 68), "");  // Wednesday the 5th is still to come

    screen->Command(cmOneDrawAhead);
    EXPECT_EQ(state.pickedDraw.entryDraw, 209);
    EXPECT_EQ(state.pickedDraw.calendarCursor, 387);
}

struct EntryStep {
    int fromRow;
    int command;
    int toRow;
};

TEST_F(DateSelectionScreenTest, EntryStepsStopAtRowOneAndTheNewDrawRow) {
    const EntryStep steps[] = {
        {5, cmEightDrawsBack, 1},      {8, cmEightDrawsBack, 1},      {9, cmEightDrawsBack, 1},
        {10, cmEightDrawsBack, 2},     {1, cmOneDrawBack, 1},         {2, cmOneDrawBack, 1},
        {202, cmEightDrawsAhead, 209}, {201, cmEightDrawsAhead, 209}, {200, cmEightDrawsAhead, 208},
        {209, cmOneDrawAhead, 209},    {208, cmOneDrawAhead, 209},    {209, cmLastEnteredDraw, 208},
        {1, cmLastEnteredDraw, 208},   {209, cmOneDrawBack, 208},
    };
    DateSelectionScreen* screen = OpenDate(cmOpenEntrySelect);
    ASSERT_NE(screen, nullptr);
    for (const EntryStep& s : steps) {
        SCOPED_TRACE(testing::Message() << "row " << s.fromRow << " by " << s.command);
        screen->PrepareRender({-1, s.fromRow, kNoDraw});
        ASSERT_EQ(Shared().pickedDraw.entryDraw, s.fromRow);
        Click(*screen, s.command);
        EXPECT_EQ(Shared().pickedDraw.entryDraw, s.toRow);
        EXPECT_EQ(Shared().pickedDraw.calendarCursor, 387 - 209 + s.toRow);
    }
    screen->PrepareRender({-1, 5, kNoDraw});
    Click(*screen, cmEightDrawsBack);
    EXPECT_EQ(Shared().pickedDraw.calendarCursor, 179);
    EXPECT_EQ(ShownDate(*screen), "Wednesday March  1, 1995");
    // March 1995 starts on a Wednesday.
    EXPECT_EQ(FramedCells(*screen), (std::vector<std::pair<int, int>>{{1, 4}}));
}

TEST_F(DateSelectionScreenTest, EntryFollowsADrawStoredMeanwhile) {
    // In memory: the store of the test program is shared by every test it runs.
    UseRecord(Shared().Record());
    DateSelectionScreen* screen = OpenDate(cmOpenEntrySelect);
    ASSERT_NE(screen, nullptr);
    screen->Command(cmOneDrawAhead);
    ASSERT_EQ(Shared().pickedDraw.entryDraw, 209);
    const Draw stored = {1, 14, 27, 40, 52};
    ASSERT_EQ(Shared().record->SaveDrawAt(387, stored), "");

    // The record told the screen: the draw just stored is the newest now, row 208 of the window
    // as it stands, and the cards show in the boxes.
    screen->PaintPending();
    EXPECT_EQ(Shared().pickedDraw.entryTotal, 388);
    EXPECT_EQ(Shared().pickedDraw.entryDraw, 208);
    EXPECT_EQ(Shared().pickedDraw.calendarCursor, 387);
    EXPECT_EQ(ShownDate(*screen), "Saturday March  1, 1997");
    for (int j = 1; j <= 5; ++j) EXPECT_FALSE(BoxEmpty(*screen, j)) << j;
    EXPECT_EQ(screen->ToolTipAt(280, 103),
              "Saturday March  1, 1997: Clubs 2, Spades 2, Diamonds 2, Hearts 2, Hearts A");

    screen->Command(cmOneDrawAhead);
    EXPECT_EQ(Shared().pickedDraw.entryDraw, 209);
    EXPECT_EQ(Shared().pickedDraw.calendarCursor, 388);
    EXPECT_EQ(ShownDate(*screen), "Wednesday March  5, 1997");
    for (int j = 1; j <= 5; ++j) EXPECT_TRUE(BoxEmpty(*screen, j)) << j;
}

// A step redraws only what follows the pick; what it leaves must be what a fresh screen shows.
TEST_F(DateSelectionScreenTest, StepsLeaveNothingOfTheCardsBefore) {
    const struct {
        int button;
        int from;
        int command;
        int count;
    } walks[] = {{cmOpenFrequencyChartSelect, 386, cmOneDrawBack, 24},
                 {cmOpenEntrySelect, 207, cmOneDrawAhead, 2}};
    for (const auto& w : walks) {
        const bool entry = w.button == cmOpenEntrySelect;
        const RenderOptions start =
            entry ? RenderOptions{-1, w.from, kNoDraw} : RenderOptions{w.from, -1, kNoDraw};
        DateSelectionScreen* screen = OpenAt(w.button, start);
        ASSERT_NE(screen, nullptr);
        std::vector<QImage> stepped;
        std::vector<PickedDraw> picks;
        for (int i = 0; i < w.count; ++i) {
            screen->Command(w.command);
            stepped.push_back(screen->Surface().copy(kCardBoxes));
            picks.push_back(screen->Picked());
        }
        Click(*screen, cmExit);
        for (std::size_t i = 0; i < picks.size(); ++i) {
            SCOPED_TRACE(picks[i].calendarCursor);
            const RenderOptions at = entry ? RenderOptions{-1, picks[i].entryDraw, kNoDraw}
                                           : RenderOptions{picks[i].calendarCursor, -1, kNoDraw};
            DateSelectionScreen* fresh = OpenAt(w.button, at);
            ASSERT_NE(fresh, nullptr);
            fresh->PaintPending();
            EXPECT_EQ(fresh->Surface().copy(kCardBoxes), stepped[i]);

            Click(*fresh, cmExit);
        }
    }
}

TEST_F(DateSelectionScreenTest, RenderPickClampsToTheRecord) {
    DateSelectionScreen* screen = OpenDate(cmOpenFrequencyChartSelect);
    ASSERT_NE(screen, nullptr);
    screen->PrepareRender({5000, -1, kNoDraw});
    EXPECT_EQ(Shared().pickedDraw.calendarCursor, 386);
    screen->PrepareRender({51, 3, kNoDraw});  // a row means nothing here
    EXPECT_EQ(Shared().pickedDraw.calendarCursor, 51);
    EXPECT_EQ(ChartEndText(Shared().pickedDraw.calendarCursor),
              "Saturday December  4, 1993    (52 Draws)");
    Click(*screen, cmExit);

    screen = OpenDate(cmOpenEntrySelect);
    ASSERT_NE(screen, nullptr);
    screen->PrepareRender({10, -1, kNoDraw});  // a draw means nothing here
    EXPECT_EQ(Shared().pickedDraw.entryDraw, 208);
    screen->PrepareRender({-1, 1, kNoDraw});
    EXPECT_EQ(Shared().pickedDraw.entryDraw, 1);
    EXPECT_EQ(Shared().pickedDraw.calendarCursor, 179);
}

// The date-selection screens and what opens over them.
struct FollowOn {
    int button;
    int screenId;
    int followOnId;
    int helpItem;
    bool longSteps;
};

// Named in test lists and failures by its screens, not by its bytes.
void PrintTo(const FollowOn& f, std::ostream* os) {
    *os << "screen " << f.screenId << " opens " << f.followOnId;
}

class FollowOnTest : public DateSelectionScreenTest,
                     public testing::WithParamInterface<FollowOn> {};

TEST_P(FollowOnTest, TheDateSelectionIsInertBehindItsFollowOnAndComesBackWithTheSamePick) {
    const FollowOn& f = GetParam();
    const ScreenRow* followOnRow = ScreenRowOf(f.followOnId);
    ASSERT_NE(followOnRow, nullptr);
    if (!followOnRow->make) GTEST_SKIP() << "screen " << f.followOnId << " is not built yet";

    DateSelectionScreen* screen = OpenDate(f.button);
    ASSERT_NE(screen, nullptr);
    // A pick inside the range, so that a step would show.
    screen->PrepareRender({200, 150, kNoDraw});
    const PickedDraw picked = screen->Picked();
    const std::string date = ShownDate(*screen);
    const auto framed = FramedCells(*screen);

    Click(*screen, cmOpenFollowOn);
    AnalyzerScreen* followOn = Front();
    ASSERT_NE(followOn, nullptr);
    ASSERT_NE(followOn, screen);
    EXPECT_EQ(Shared().screenId, f.followOnId);
    EXPECT_EQ(followOn->windowTitle(), followOnRow->caption);

    // Behind it, the steps, the confirm button, "Exit" and the grayed items do nothing.
    for (int command : {cmOneDrawBack, cmOneDrawAhead, cmEightDrawsBack, cmEightDrawsAhead,
                        cmFirstEnteredDraw, cmLastEnteredDraw, cmGoBack100, cmGoForward1000}) {
        screen->Command(command);
        EXPECT_EQ(screen->Picked(), picked) << command;
    }
    Click(*screen, cmExit);
    EXPECT_EQ(Shared().screenId, f.followOnId);
    EXPECT_TRUE(screen->isVisible());
    Click(*screen, cmOpenFollowOn);
    EXPECT_EQ(Front(), followOn);
    EXPECT_FALSE(Enabled(*screen, f.helpItem));
    if (f.longSteps) {
        for (int command : {cmGoBack100, cmGoBack200, cmGoBack500, cmGoBack1000, cmGoForward100,
                            cmGoForward200, cmGoForward500, cmGoForward1000}) {
            EXPECT_FALSE(Enabled(*screen, command)) << command;
            Trigger(*screen, command);
        }
    }
    EXPECT_EQ(screen->Picked(), picked);

    // A mark on a line of the date selection's grid: the return repaints it.
    QImage& surface = const_cast<QImage&>(screen->Surface());
    surface.setPixelColor(100, 200, kCyan);

    Click(*followOn, cmExitToDateSelection);
    EXPECT_EQ(Shared().screenId, f.screenId);
    EXPECT_EQ(Front(), screen);
    EXPECT_EQ(screen->Picked(), picked);
    EXPECT_EQ(ShownDate(*screen), date);
    screen->PaintPending();
    EXPECT_EQ(Raw(*screen, 100, 200), kBlue);  // a line of the grid
    EXPECT_EQ(FramedCells(*screen), framed);
    EXPECT_TRUE(Enabled(*screen, f.helpItem));
    if (f.longSteps) {
        for (int command : {cmGoBack100, cmGoBack200, cmGoBack500, cmGoBack1000, cmGoForward100,
                            cmGoForward200, cmGoForward500, cmGoForward1000}) {
            EXPECT_TRUE(Enabled(*screen, command)) << command;
        }
    }
    // And the steps work again.
    Click(*screen, cmOneDrawBack);
    EXPECT_EQ(Shared().pickedDraw.calendarCursor, picked.calendarCursor - 1);
    Click(*screen, cmExit);
    EXPECT_EQ(Shared().screenId, kMainScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FollowOnTest,
    testing::Values(FollowOn{cmOpenFrequencyChartSelect, kFrequencyChartSelect, kFrequencyChart,
                             cmHelpFrequencyChartSelect, true},
                    FollowOn{cmOpenEntrySelect, kEntrySelect, kDataEntry, cmHelpEntrySelect, false},
                    FollowOn{cmOpenTrendGraphSelect, kTrendGraphSelect, kTrendGraph,
                             cmHelpTrendGraphSelect, true}),
    [](const testing::TestParamInfo<FollowOn>& info) {
        return "Screen" + std::to_string(info.param.screenId);
    });

}  // namespace
}  // namespace tarvex
