// The keyboard cursor on the canvas: Tab reaches it as one stop, the arrows walk the elements,
// Space or Return does what a click does, and its mark shows only while the keyboard is there.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "core/entry/entry_slots.h"
#include "gui/archive/date_selection_screen.h"
#include "gui/entry/data_entry_screen.h"
#include "gui/shell/tool_tips.h"
#include "screen_fixture.h"

namespace tarvex {
namespace {

class CanvasKeyboard : public ScreenTest {
protected:
    static bool CanvasFocused(AnalyzerScreen& screen) {
        return QApplication::focusWidget() == &screen.CanvasWidget();
    }
    // The chart area as the user sees it, above the buttons: the surface with whatever is drawn
    // over it.
    static QImage Seen(AnalyzerScreen& screen) {
        return screen.ClientImage().copy(0, 0, 640, 394).convertToFormat(QImage::Format_RGB32);
    }
    static QImage Drawn(AnalyzerScreen& screen) {
        return screen.Surface().copy(0, 0, 640, 394).convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(CanvasKeyboard, AScreenOpensWithTheFocusOnItsCanvasAndNoMarkUntilAKey) {
    AnalyzerScreen* screen = Open(cmOpenFrequencyAnalyzer);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    Settle();
    EXPECT_TRUE(CanvasFocused(*screen));
    EXPECT_FALSE(screen->CanvasWidget().MarkShown());
    const QImage surface = Drawn(*screen);
    // Without the mark, what shows is the surface itself.
    EXPECT_EQ(Seen(*screen), surface);

    Press(*screen, Qt::Key_Right);
    EXPECT_EQ(screen->CanvasWidget().Cursor(), 1);
    EXPECT_TRUE(screen->CanvasWidget().MarkShown());
    // The mark lies on the widget, round the bar; the surface the screen drew is untouched.
    EXPECT_EQ(Drawn(*screen), surface);
    const QImage seen = Seen(*screen);
    const QRect bar = screen->Elements()[1].rect;
    EXPECT_EQ(seen.pixelColor(bar.left() - 2, bar.center().y()), QColor(Qt::black));
    EXPECT_EQ(seen.pixelColor(bar.left() - 1, bar.center().y()), QColor(Qt::white));
    EXPECT_EQ(seen.pixelColor(bar.right() + 2, bar.top() - 2), QColor(Qt::black));
    EXPECT_EQ(seen.pixelColor(300, 200), surface.pixelColor(300, 200));
    // The bar's tooltip shows beside it, as the mouse would show it.
    QWidget* tip = ShownToolTip();
    ASSERT_NE(tip, nullptr);
    const auto* label = qobject_cast<QLabel*>(tip);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().simplified(), screen->Elements()[1].toolTip.simplified());

    // Tab leaves for the buttons; the mark goes with the focus.
    Press(*screen, Qt::Key_Tab);
    EXPECT_FALSE(CanvasFocused(*screen));
    EXPECT_FALSE(screen->CanvasWidget().MarkShown());
    EXPECT_EQ(Seen(*screen), surface);
    // Back with Shift+Tab, on the same bar.
    Press(*screen, Qt::Key_Backtab);
    EXPECT_TRUE(CanvasFocused(*screen));
    EXPECT_TRUE(screen->CanvasWidget().MarkShown());
    EXPECT_EQ(screen->CanvasWidget().Cursor(), 1);
}

TEST_F(CanvasKeyboard, TheArrowsHomeAndEndWalkTheBars) {
    AnalyzerScreen* screen = Open(cmOpenFrequencyAnalyzer);
    ASSERT_NE(screen, nullptr);
    const struct {
        Qt::Key key;
        int cursor;
    } steps[] = {{Qt::Key_End, 51}, {Qt::Key_Right, 51}, {Qt::Key_Left, 50}, {Qt::Key_Home, 0},
                 {Qt::Key_Left, 0}, {Qt::Key_Right, 1},  {Qt::Key_Down, 1},  {Qt::Key_Up, 1}};
    for (const auto& s : steps) {
        Press(*screen, s.key);
        EXPECT_EQ(screen->CanvasWidget().Cursor(), s.cursor)
            << QKeySequence(s.key).toString().toStdString();
    }
    // A key the cursor does not use still reaches the window: Escape is the exit.
    Press(*screen, Qt::Key_Escape);
    EXPECT_EQ(Shared().screenId, kMainScreen);
}

TEST_F(CanvasKeyboard, SpaceOrReturnPicksTheCardAsAClickWould) {
    Shared().testedCard = 1;
    AnalyzerScreen* conjunction = Open(cmOpenConjunctionAnalyzer);
    ASSERT_NE(conjunction, nullptr);
    for (int i = 0; i < 5; ++i) Press(*conjunction, Qt::Key_Right);
    Press(*conjunction, Qt::Key_Space);
    EXPECT_EQ(Shared().testedCard, 6);
    Press(*conjunction, Qt::Key_End);
    Press(*conjunction, Qt::Key_Return);
    EXPECT_EQ(Shared().testedCard, 52);
    conjunction->close();
    Settle();

    // On Patterns, Down goes to another card of the same draw, and Space makes it the indicated
    // one.
    AnalyzerScreen* patterns = Open(cmOpenPatterns);
    ASSERT_NE(patterns, nullptr);
    Press(*patterns, Qt::Key_Home);
    const std::vector<ScreenElement> before = patterns->Elements();
    Press(*patterns, Qt::Key_Down);
    const int at = patterns->CanvasWidget().Cursor();
    ASSERT_GT(at, 0);
    const ScreenElement& below = before[static_cast<std::size_t>(at)];
    EXPECT_EQ(below.column, before[0].column);
    EXPECT_GT(below.row, before[0].row);
    Press(*patterns, Qt::Key_Space);
    EXPECT_EQ(Shared().testedCard, below.row + 1);
}

TEST_F(CanvasKeyboard, PageUpAndDownStepTheCalendarAMonth) {
    auto* select = dynamic_cast<DateSelectionScreen*>(Open(cmOpenFrequencyChartSelect));
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->Picked().calendarCursor, 386);  // Wednesday February 26, 1997
    Press(*select, Qt::Key_PageUp);
    // The last draw of January 1997.
    const int january = select->Picked().calendarCursor;
    EXPECT_LT(january, 386);
    EXPECT_GE(january, 386 - 10);
    const std::vector<ScreenElement> days = select->Elements();
    ASSERT_FALSE(days.empty());
    EXPECT_TRUE(days.back().picked);
    EXPECT_TRUE(days.back().name.contains("January")) << days.back().name.toStdString();
    EXPECT_EQ(select->CanvasWidget().Cursor(), static_cast<int>(days.size()) - 1);
    // Left to the draw before it, and Space picks it as a click would.
    Press(*select, Qt::Key_Left);
    Press(*select, Qt::Key_Space);
    EXPECT_EQ(select->Picked().calendarCursor, january - 1);
    Press(*select, Qt::Key_PageDown);
    EXPECT_EQ(select->Picked().calendarCursor, january + 1);  // the first of February
    Press(*select, Qt::Key_PageDown);
    EXPECT_EQ(select->Picked().calendarCursor, 386);  // the end of the record stops it
}

TEST_F(CanvasKeyboard, TheEntryScreenOpensOnTheCardGridAndSaysWhyFourCardsAreNotSaved) {
    UseRecord(Shared().Record());  // a save changes memory, not the test's store
    Shared().pickedDraw = {DrawIndexOfWindowRow(Shared().TotalDraws(), kNewDrawRow), kNewDrawRow,
                           Shared().TotalDraws()};
    AnalyzerScreen* select = Open(cmOpenEntrySelect);
    ASSERT_NE(select, nullptr);
    Press(*select, Qt::Key_PageDown);  // the next draw
    Click(*select, cmOpenFollowOn);
    auto* entry = dynamic_cast<DataEntryScreen*>(Front());
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(entry));
    Settle();
    EXPECT_TRUE(CanvasFocused(*entry));
    // Return right after opening toggles a card; it does not save.
    Press(*entry, Qt::Key_Return);
    EXPECT_EQ(entry->Slots(), (EntrySlots{0, 0, 0, 0, 1}));
    EXPECT_EQ(Shared().screenId, kDataEntry);
    for (int i = 0; i < 3; ++i) {
        Press(*entry, Qt::Key_Down);
        Press(*entry, Qt::Key_Space);
    }
    EXPECT_EQ(entry->Slots(), (EntrySlots{0, 1, 2, 3, 4}));
    // Space again takes the card out, as a click would.
    Press(*entry, Qt::Key_Space);
    EXPECT_EQ(entry->Slots(), (EntrySlots{0, 0, 1, 2, 3}));
    Press(*entry, Qt::Key_Space);
    const int total = Shared().TotalDraws();
    Click(*entry, cmSaveAndExit);
    EXPECT_EQ(Shared().screenId, kDataEntry);
    EXPECT_EQ(Shared().TotalDraws(), total);
    EXPECT_EQ(entry->Status(), "Not saved: a draw needs five cards, and 4 are chosen.");
    EXPECT_EQ(entry->Button(cmSaveAndExit)->accessibleDescription(), entry->Status());
    // The fifth card, and the save goes through; the date selection says what was saved.
    entry->CanvasWidget().setFocus(Qt::TabFocusReason);
    Press(*entry, Qt::Key_Right);
    Press(*entry, Qt::Key_Space);
    ASSERT_FALSE(entry->Invalid());
    Click(*entry, cmSaveAndExit);
    EXPECT_EQ(Shared().TotalDraws(), total + 1);
    EXPECT_EQ(Shared().screenId, kEntrySelect);
    EXPECT_TRUE(select->Status().startsWith("Saved ")) << select->Status().toStdString();
}

}  // namespace
}  // namespace tarvex

namespace tarvex {
namespace {

TEST_F(CanvasKeyboard, APointOfTheTrendGraphIsRingedWhereItStands) {
    AnalyzerScreen* graph = OpenFollowOn(cmOpenTrendGraphSelect, 10);
    ASSERT_NE(graph, nullptr);
    graph->CanvasWidget().setFocus(Qt::TabFocusReason);
    Press(*graph, Qt::Key_Right);
    ASSERT_TRUE(graph->CanvasWidget().MarkShown());
    const ScreenElement point = graph->Elements()[1];
    ASSERT_FALSE(point.mark.isNull());
    EXPECT_TRUE(point.mark.contains(point.rect.left(), point.mark.center().y()));
    const QImage seen = graph->ClientImage().convertToFormat(QImage::Format_RGB32);
    // The ring is round the point, not round the column the mouse reads it from.
    const QRect ring = point.mark.adjusted(-2, -2, 2, 2);
    EXPECT_EQ(seen.pixelColor(ring.left(), ring.center().y()), QColor(Qt::black));
    EXPECT_EQ(seen.pixelColor(ring.right(), ring.top()), QColor(Qt::black));
    EXPECT_EQ(seen.pixelColor(ring.left() + 1, ring.center().y()), QColor(Qt::white));
}

}  // namespace
}  // namespace tarvex
