// The elements of every screen: one list that the tooltips answer from, that names each element
// the way the command line names its card, and that the keyboard cursor walks.
#include "gui/shell/screen_elements.h"

#include <QRegularExpression>

#include "core/history/cards.h"
#include "gui/archive/date_selection_screen.h"
#include "screen_fixture.h"

namespace tarvex {
namespace {

// A card's name as tarvex-cli writes it, at the start of a text.
const QRegularExpression kStartsWithCard("^(Clubs|Diamonds|Hearts|Spades) [2-9TJQKA]\\b");
// The alternatives are the stems before "day", so "Wednesday February 26, 1997" matches as
// "Wednes", "day" and a space. The closing space means a bare weekday name does not pass.
const QRegularExpression kStartsWithDate("^(Sun|Mon|Tues|Wednes|Thurs|Fri|Satur)day ");

struct ScreenCase {
    const char* name;
    int button;        // on the main window
    int drawIndex;     // >= 0: the follow-on screen of the date selection, on this draw
    int elements;      // how many, -1 for "some"
    bool namedByCard;  // every name begins with a card's name; else with a date
    bool rectsAnswer;  // the tooltip at the middle of each element is the element's own
};

// A button can stand in two rows: with drawIndex -1 the date selection itself is checked, and with
// a draw index the screen its confirm button opens. The regression row leaves out the tooltip
// check at the middle of each element but keeps all the others.
constexpr ScreenCase kScreens[] = {
    {"frequency", cmOpenFrequencyAnalyzer, -1, 52, true, true},
    {"regression", cmOpenRegressionAnalyzer, -1, -1, true, false},
    {"conjunction", cmOpenConjunctionAnalyzer, -1, 52, true, true},
    {"overdue", cmOpenOverdueChart, -1, 52, true, true},
    {"chart date", cmOpenFrequencyChartSelect, -1, -1, false, true},
    {"frequency chart", cmOpenFrequencyChartSelect, 300, 52, true, true},
    {"patterns", cmOpenPatterns, -1, 5 * 208, true, true},
    {"entry date", cmOpenEntrySelect, -1, -1, false, true},
    {"graph date", cmOpenTrendGraphSelect, -1, -1, false, true},
    {"trend graph", cmOpenTrendGraphSelect, 10, -1, true, true},
    {"skipping", cmOpenSkippingTable, -1, 100, true, true},
    {"random", cmOpenRandomGenerator, -1, 5, true, true},
};

class ScreenElements : public ScreenTest {
protected:
    AnalyzerScreen* OpenCase(const ScreenCase& c) {
        // The test is for 0 or more, not for non-zero, so that draw 0 would also lead to a
        // follow-on screen.
        return c.drawIndex >= 0 ? OpenFollowOn(c.button, c.drawIndex) : Open(c.button);
    }
};

TEST_F(ScreenElements, EachScreenListsItsElementsAndItsTooltipsAnswerFromThem) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        AnalyzerScreen* screen = OpenCase(c);
        ASSERT_NE(screen, nullptr);
        screen->PaintPending();
        const std::vector<ScreenElement> elements = screen->Elements();
        if (c.elements >= 0) {
            // The cast keeps the comparison signed, since the expected count is an int that uses
            // -1 as a marker.
            EXPECT_EQ(static_cast<int>(elements.size()), c.elements);
        } else {
            // With no fixed count the list must still hold something, or the loop below would pass
            // without checking an element.
            EXPECT_GT(elements.size(), 0u);
        }
        for (const ScreenElement& e : elements) {
            const QString name = e.name;
            EXPECT_TRUE((c.namedByCard ? kStartsWithCard : kStartsWithDate).match(name).hasMatch())
                << name.toStdString();
            EXPECT_FALSE(e.toolTip.isEmpty()) << name.toStdString();
            EXPECT_FALSE(name.contains('\n')) << name.toStdString();
            // Rectangles are in the logical pixels of the 640 by 440 client area, whatever the
            // screen's scale, and must lie wholly inside it.
            EXPECT_TRUE(QRect(0, 0, 640, 440).contains(e.rect)) << name.toStdString();
            if (c.rectsAnswer) {
                const QPoint m = e.rect.center();
                EXPECT_EQ(screen->ToolTipAt(m.x(), m.y()), e.toolTip) << name.toStdString();
            }
        }
        // Outside every element, in the frame's corner, no tip.
        EXPECT_EQ(screen->ToolTipAt(1, 1), "");
        screen->close();
        Settle();
        // A follow-on screen is opened from a date selection, which may still be visible once the
        // follow-on has closed, so one more window is closed if there is one.
        if (Front()) {
            Front()->close();
            Settle();
        }
        // Open() returns whichever visible window Front() finds, so a screen left over here could
        // be taken for the next case's. The assertion ends the whole test rather than going on
        // with it.
        ASSERT_EQ(Front(), nullptr);
    }
}

TEST_F(ScreenElements, TheBarsAreTheCardsInOrderAndTheirNamesHoldTheCounts) {
    AnalyzerScreen* screen = Open(cmOpenFrequencyAnalyzer);
    ASSERT_NE(screen, nullptr);
    const std::vector<ScreenElement> bars = screen->Elements();
    ASSERT_EQ(bars.size(), 52u);
    for (int card = 1; card <= kDeckSize; ++card) {
        // Cards count from 1 and the list from 0: card 1 is at index 0 and card 52 at index 51.
        const ScreenElement& bar = bars[static_cast<std::size_t>(card - 1)];
        EXPECT_TRUE(bar.name.startsWith(QString::fromStdString(CardName(card)) + ": drawn "))
            << bar.name.toStdString();
        EXPECT_EQ(bar.kind, ElementKind::kBar);
        // Left to right in the columns the mouse reads.
        EXPECT_EQ(screen->ToolTipAt(bar.rect.left(), bar.rect.top()), bar.toolTip);
        // QRect's right() and bottom() are the last pixels inside the rectangle, so both opposite
        // corners must still answer with this bar's own tip.
        EXPECT_EQ(screen->ToolTipAt(bar.rect.right(), bar.rect.bottom()), bar.toolTip);
    }
}

TEST_F(ScreenElements, PickedAndCheckedFollowTheState) {
    // Set before the screen opens, so that it comes up with card 7 already chosen; that card is at
    // index 6 below.
    Shared().testedCard = 7;
    AnalyzerScreen* conjunction = Open(cmOpenConjunctionAnalyzer);
    ASSERT_NE(conjunction, nullptr);
    int pickedCount = 0;
    const std::vector<ScreenElement> bars = conjunction->Elements();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (bars[i].picked) {
            ++pickedCount;
            EXPECT_EQ(i, 6u);
        }
        EXPECT_TRUE(bars[i].pressable);
    }
    // The check inside the loop is skipped when nothing is picked, so the count is what proves
    // that exactly one bar was.
    EXPECT_EQ(pickedCount, 1);

    // On a date selection the picked day is the framed one.
    conjunction->close();
    Settle();
    // The cast gives null both when no screen opened and when one of another type did.
    auto* select = dynamic_cast<DateSelectionScreen*>(Open(cmOpenFrequencyChartSelect));
    ASSERT_NE(select, nullptr);
    const std::vector<ScreenElement> days = select->Elements();
    int framed = 0;
    for (const ScreenElement& d : days) {
        if (!d.picked) continue;
        ++framed;
        EXPECT_TRUE(d.name.startsWith("Wednesday February 26, 1997")) << d.name.toStdString();
    }
    EXPECT_EQ(framed, 1);
}

// Elements on a grid of 3 by 2 cells (a table) and three in a row (not one).
std::vector<ScreenElement> Grid() {
    std::vector<ScreenElement> cells;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            // The gap makes the second row indices 3 and 4, in columns 0 and 2, so an index cannot
            // be worked out as row * 3 + column.
            if (r == 1 && c == 1) continue;  // a gap in the table
            ScreenElement e;
            e.rect = QRect(10 * c, 10 * r, 10, 10);
            e.row = r;
            e.column = c;
            cells.push_back(e);
        }
    }
    return cells;  // 0 1 2 / 3 _ 4
}

std::vector<ScreenElement> Days() {
    std::vector<ScreenElement> days;
    // Row and column keep their defaults here, so only order and position can guide a move. The
    // last day is at x 30, not under the one at x 20: going down from index 1, it is 10 across
    // while index 2 is 20 across, so index 3 is the nearest.
    for (QPoint p : {QPoint(0, 0), QPoint(20, 0), QPoint(0, 20), QPoint(30, 20)}) {
        ScreenElement e;
        e.rect = QRect(p, QSize(10, 10));
        days.push_back(e);
    }
    return days;  // 0 _ 1 / 2 _ _ 3
}

// `from` and `to` are indices into the list, -1 being no cursor, and equal values mean the move is
// refused. Right from index 2 of the table stays at the row's end, while right from index 1 of the
// days runs on to index 2 in the next line.
TEST(CursorMoves, TablesKeepToTheirRowsAndColumnsOtherListsFollowTheirOrder) {
    const struct {
        const char* what;
        std::vector<ScreenElement> elements;
        int from;
        CursorMove move;
        int to;
    } cases[] = {
        {"table right", Grid(), 0, CursorMove::kRight, 1},
        {"table right at the end of the row", Grid(), 2, CursorMove::kRight, 2},
        {"table right over the gap", Grid(), 3, CursorMove::kRight, 4},
        {"table down", Grid(), 0, CursorMove::kDown, 3},
        {"table down into the gap stays", Grid(), 1, CursorMove::kDown, 1},
        {"table up", Grid(), 4, CursorMove::kUp, 2},
        {"table left", Grid(), 4, CursorMove::kLeft, 3},
        {"home", Grid(), 4, CursorMove::kFirst, 0},
        {"end", Grid(), 0, CursorMove::kLast, 4},
        {"no cursor yet, next", Grid(), -1, CursorMove::kNext, 0},
        {"no cursor yet, back", Grid(), -1, CursorMove::kPrevious, 4},
        {"list right is the next", Days(), 1, CursorMove::kRight, 2},
        {"list left is the previous", Days(), 2, CursorMove::kLeft, 1},
        {"list left at the first stays", Days(), 0, CursorMove::kLeft, 0},
        {"list down: in line first", Days(), 0, CursorMove::kDown, 2},
        {"list down: the nearest across", Days(), 1, CursorMove::kDown, 3},
        {"list up", Days(), 3, CursorMove::kUp, 1},
        {"list up from the top stays", Days(), 1, CursorMove::kUp, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MoveCursor(c.elements, c.from, c.move), c.to) << c.what;
    }
    // An empty list has nowhere to put the cursor, so the result stays -1 and a caller must not
    // use it as an index unchecked.
    EXPECT_EQ(MoveCursor({}, -1, CursorMove::kNext), -1);
}

TEST(ElementNames, BeginWithTheCardOnce) {
    EXPECT_EQ(NameStartingWith("Hearts A", "gap 3: 1 time"), "Hearts A, gap 3: 1 time");
    // A text that already begins with the card does not get it twice, and its line break becomes a
    // full stop and a space, which keeps the name on one line.
    EXPECT_EQ(NameStartingWith("Hearts A", "Hearts A: drawn 2 times\nexpected 1.9"),
              "Hearts A: drawn 2 times. expected 1.9");
    EXPECT_EQ(NameStartingWith("", "Saturday"), "Saturday");
    // The point lies in row 1, column 2, whose cell covers x 20 to 29 and y 10 to 19; the next
    // point falls in the gap, where no element answers.
    EXPECT_EQ(ElementAt(Grid(), QPoint(25, 15)), 4);
    EXPECT_EQ(ElementAt(Grid(), QPoint(15, 15)), -1);
}

}  // namespace
}  // namespace tarvex
