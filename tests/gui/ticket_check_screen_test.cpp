// The ticket check, opened from the main window's "Record" popup: five cards picked with the mouse
// and the keyboard, the figures the command line gives for them, the period buttons, the list of
// the draws that matched two or more, and what it draws at every scale.
#include "gui/record/ticket_check_screen.h"

#include <QAccessible>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

#include "core/record/ticket_check.h"
#include "gui/shell/colours.h"
#include "gui/shell/menus.h"
#include "gui/shell/render.h"
#include "screen_fixture.h"

namespace tarvex {
namespace {

class TicketCheckTest : public ScreenTest {
protected:
    TicketCheckScreen* OpenTicket() { return OpenFromMenu<TicketCheckScreen>(cmOpenTicketCheck); }

    void ClickCard(TicketCheckScreen& screen, int card) {
        const Box b = TicketCheckScreen::CellOf(card).pickBox;
        QTest::mouseClick(&screen.CanvasWidget(), Qt::LeftButton, {},
                          QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
        Settle();
    }

    void Key(TicketCheckScreen& screen, Qt::Key key) {
        QTest::keyClick(&screen.CanvasWidget(), key);
        Settle();
    }
};

TEST_F(TicketCheckTest, OpensFromTheMenuOnTheNewestDrawsAndExitsToTheMain) {
    Shared().period = 4;
    TicketCheckScreen* screen = OpenTicket();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shared().screenId, kTicketCheck);
    EXPECT_EQ(Shared().period, 1);
    EXPECT_EQ(screen->windowTitle(), "Check a Ticket");
    EXPECT_EQ(Pixel(*screen, 1, 1), kRed);
    // Its own help, and the main window's items grayed behind it.
    EXPECT_EQ(HelpDialogOf(cmHelpTicketCheck), "DIALOG_T");
    EXPECT_NE(FindMenuCommand(screen->Menu(), cmHelpTicketCheck), nullptr);
    EXPECT_FALSE(FindMenuCommand(m_main->Menu(), cmHelpTicketCheck)->isEnabled());
    Click(*screen, cmExit);
    EXPECT_EQ(Shared().screenId, kMainScreen);
    EXPECT_EQ(Front(), nullptr);
    EXPECT_TRUE(FindMenuCommand(m_main->Menu(), cmHelpTicketCheck)->isEnabled());
    // Escape on the grid leaves as the exit does.
    screen = OpenTicket();
    ASSERT_NE(screen, nullptr);
    Key(*screen, Qt::Key_Escape);
    EXPECT_EQ(Shared().screenId, kMainScreen);
    // The main window has no button for it.
    EXPECT_EQ(m_main->Button(cmOpenTicketCheck), nullptr);
}

TEST_F(TicketCheckTest, TheMouseAndTheKeyboardPickTheTicketAsOnTheEntryGrid) {
    TicketCheckScreen* screen = OpenTicket();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Ticket(), kNoDraw);
    EXPECT_EQ(screen->Figures().draws, 0);  // no figures for an incomplete ticket
    // The grid has the keyboard first; Tab goes on to the buttons, past the list's pages while
    // there is nothing to page.
    QWidget* grid = &screen->CanvasWidget();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    EXPECT_EQ(QApplication::focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), screen->Button(cmPeriodButton208));
    grid->setFocus();
    for (int card : {52, 14, 27}) ClickCard(*screen, card);
    EXPECT_EQ(screen->Slots(), (EntrySlots{0, 0, 14, 27, 52}));
    const Box mark = TicketCheckScreen::CellOf(27).mark;
    EXPECT_EQ(Pixel(*screen, mark.left, (mark.top + mark.bottom) / 2), kGreen);
    ClickCard(*screen, 27);  // out again
    EXPECT_EQ(Pixel(*screen, mark.left, (mark.top + mark.bottom) / 2), kLightGrey);

    // The cursor stands on the card picked last (27: column 3, row 5), steps by cell and stops
    // at the ends and on the empty places of the last column, which holds 50..52 at its top.
    EXPECT_EQ(screen->CursorCard(), 27);
    const struct {
        Qt::Key key;
        int card;
    } walk[] = {{Qt::Key_Down, 28},  {Qt::Key_Down, 28},  {Qt::Key_Left, 21},  {Qt::Key_Left, 14},
                {Qt::Key_Left, 7},   {Qt::Key_Left, 7},   {Qt::Key_Up, 6},     {Qt::Key_Right, 13},
                {Qt::Key_Right, 20}, {Qt::Key_Right, 27}, {Qt::Key_Right, 34}, {Qt::Key_Right, 41},
                {Qt::Key_Right, 48}, {Qt::Key_Right, 48}, {Qt::Key_Up, 47},    {Qt::Key_Up, 46},
                {Qt::Key_Right, 46}, {Qt::Key_Up, 45},    {Qt::Key_Right, 52}, {Qt::Key_Down, 52},
                {Qt::Key_Up, 51}};
    for (const auto& step : walk) {
        Key(*screen, step.key);
        EXPECT_EQ(screen->CursorCard(), step.card)
            << QKeySequence(step.key).toString().toStdString();
    }
    Key(*screen, Qt::Key_Space);  // the card under the cursor goes in
    EXPECT_EQ(screen->Slots(), (EntrySlots{0, 0, 14, 51, 52}));
    Key(*screen, Qt::Key_Space);  // and out again
    EXPECT_EQ(screen->Slots(), (EntrySlots{0, 0, 0, 14, 52}));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Up, Qt::Key_Space}) Key(*screen, key);
    EXPECT_EQ(screen->Slots(), (EntrySlots{0, 14, 50, 51, 52}));
    ClickCard(*screen, 1);
    EXPECT_EQ(screen->Ticket(), (Draw{1, 14, 50, 51, 52}));
    ClickCard(*screen, 2);  // a sixth card is never taken
    EXPECT_EQ(screen->Ticket(), (Draw{1, 14, 50, 51, 52}));
}

// The keyboard's mark rings the card under the cursor over the picture, once a key has reached
// the grid, and with it the card's tooltip; the picture the screen drew keeps no mark.
TEST_F(TicketCheckTest, TheKeyboardsMarkRingsItsCardOverThePictureWithItsTooltip) {
    TicketCheckScreen* screen = OpenTicket();
    ASSERT_NE(screen, nullptr);
    Canvas& grid = screen->CanvasWidget();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    EXPECT_FALSE(grid.MarkShown());
    // The grid's side of the screen, left of the list and its buttons.
    const QRect side(0, 0, 350, 320);
    const auto seen = [&] {
        return screen->ClientImage().copy(side).convertToFormat(QImage::Format_RGB32);
    };
    const auto drawn = [&] {
        return screen->Surface().copy(side).convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_EQ(seen(), drawn());
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down}) Key(*screen, key);
    EXPECT_EQ(screen->CursorCard(), 9);
    EXPECT_TRUE(grid.MarkShown());
    const QRect cell = screen->Elements()[8].rect;
    EXPECT_EQ(seen().pixelColor(cell.left() - 2, cell.center().y()), QColor(Qt::black));
    EXPECT_NE(drawn().pixelColor(cell.left() - 2, cell.center().y()), QColor(Qt::black));
    EXPECT_EQ(screen->ToolTipAt(cell.center().x(), cell.center().y()),
              QString::fromStdString(CardName(9)) + ": not in the ticket");
    Key(*screen, Qt::Key_Space);
    EXPECT_EQ(screen->ToolTipAt(cell.center().x(), cell.center().y()),
              QString::fromStdString(CardName(9)) + ": in the ticket");
    // Off the grid the mark goes, and what shows is the picture again.
    grid.clearFocus();
    Settle();
    EXPECT_EQ(seen(), drawn());
}

TEST_F(TicketCheckTest, FiguresAreTheCommandLinesForEveryPeriodButton) {
    TicketCheckScreen* screen = OpenTicket();
    ASSERT_NE(screen, nullptr);
    const Draw ticket = {1, 14, 27, 40, 52};
    for (CardCode c : ticket) ClickCard(*screen, c);
    ASSERT_EQ(screen->Ticket(), ticket);
    const std::vector<Draw>& archive = Shared().Record().History().archive;
    const struct {
        int button;
        int period;
        int draws;
    } buttons[] = {{cmPeriodButton104, 2, 104},
                   {cmPeriodButton52, 3, 52},
                   {cmPeriodButton26, 4, 26},
                   {cmPeriodButton12, 5, 12},
                   {cmPeriodButtonAll, 6, Shared().TotalDraws()},
                   {cmPeriodButton208, 1, 208}};
    for (const auto& b : buttons) {
        Click(*screen, b.button);
        const TicketCheck shown = screen->Figures();
        const TicketCheck expected = CheckTicket(archive, ticket, b.period);
        EXPECT_EQ(Shared().period, b.period);
        EXPECT_EQ(shown.draws, b.draws);
        for (std::size_t m = 0; m < shown.summary.size(); ++m) {
            EXPECT_EQ(shown.summary[m].draws, expected.summary[m].draws) << b.period << " " << m;
            EXPECT_EQ(shown.summary[m].expected, expected.summary[m].expected);
        }
        ASSERT_EQ(shown.hits.size(), expected.hits.size());
    }
    // The screen reader's account of the screen follows the figures.
    const QString said = screen->StatusText();
    EXPECT_TRUE(said.contains("Ticket: 2C 2S 2D 2H AH")) << said.toStdString();
    EXPECT_TRUE(said.contains("0 matches 121 draws, 122.76 by chance")) << said.toStdString();
}

// The total of every match of the period against chance: check --total's figures, on the line
// under the summary and in the screen reader's account.
TEST_F(TicketCheckTest, TheTotalIsTheCommandLinesCheckTotal) {
    TicketCheckScreen* screen = OpenTicket();
    ASSERT_NE(screen, nullptr);
    const Draw ticket = {3, 9, 27, 33, 51};
    for (CardCode c : ticket) ClickCard(*screen, c);
    ASSERT_EQ(screen->Ticket(), ticket);
    for (int period : {1, 4, 6}) {
        Click(*screen,
              period == kAllDrawsPeriod ? cmPeriodButtonAll : cmPeriodButton208 + period - 1);
        QProcess cli;
        cli.start(TARVEX_CLI,
                  {"check", "3,9,27,33,51", "--period", QString::number(period), "--total"});
        ASSERT_TRUE(cli.waitForFinished(60000));
        ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        const QStringList lines =
            QString::fromUtf8(cli.readAllStandardOutput()).split("\r\n", Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], "draws,matches,expected,p");
        const TotalLine total = screen->Figures().total;
        EXPECT_EQ(lines[1].toStdString(), std::to_string(total.draws) + "," +
                                              std::to_string(total.matches) + "," + total.expected +
                                              "," + total.p)
            << "period " << period;
        EXPECT_EQ(total.draws, screen->Figures().draws);
        const QString said = screen->StatusText();
        EXPECT_TRUE(said.contains(QString::fromStdString(TicketTotalText(total))))
            << said.toStdString();
    }
    // The line under the summary shows it, and stays empty while the ticket is incomplete.
    auto inked = [&] {
        for (int x = 366; x < 600; ++x) {
            for (int y = 136; y < 150; ++y) {
                if (Pixel(*screen, x, y) == kDarkGreen) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(inked());
    ClickCard(*screen, 51);
    EXPECT_FALSE(inked());
}

TEST_F(TicketCheckTest, TheListOfMatchesPagesAndFollowsTheRecord) {
    TicketCheckScreen* screen = OpenTicket();
    ASSERT_NE(screen, nullptr);
    const Draw ticket = {1, 14, 27, 40, 52};
    for (CardCode c : ticket) ClickCard(*screen, c);
    Click(*screen, cmPeriodButtonAll);
    const int hits = static_cast<int>(screen->Figures().hits.size());
    ASSERT_GT(hits, 11);
    EXPECT_FALSE(screen->Button(cmNewerMatches)->isEnabled());
    ASSERT_TRUE(screen->Button(cmOlderMatches)->isEnabled());
    Click(*screen, cmOlderMatches);
    EXPECT_EQ(screen->FirstShownHit(), 11);
    EXPECT_TRUE(screen->Button(cmNewerMatches)->isEnabled());
    Click(*screen, cmNewerMatches);
    EXPECT_EQ(screen->FirstShownHit(), 0);

    // A draw saved meanwhile is in the figures at once: this one matches all five.
    UseRecord(Shared().Record());
    const int total = Shared().TotalDraws();
    ASSERT_EQ(Shared().record->SaveDrawAt(total, {52, 40, 27, 14, 1}), "");
    Settle();
    const TicketCheck after = screen->Figures();
    EXPECT_EQ(after.summary[5].draws, 1);
    ASSERT_FALSE(after.hits.empty());
    EXPECT_EQ(after.hits.front().index, total);
    EXPECT_EQ(after.hits.front().matches, 5);
}

// The list of matching draws is read as rows, the ones shown, each with its date, its five cards
// by name and its matches; the next page brings the next rows.
TEST_F(TicketCheckTest, TheDrawsShownInTheListAreRowsAScreenReaderReads) {
    TicketCheckScreen* screen = OpenTicket();
    ASSERT_NE(screen, nullptr);
    const auto rows = [&] {
        std::vector<ScreenElement> found;
        for (const ScreenElement& e : screen->Elements()) {
            if (e.kind == ElementKind::kRow) found.push_back(e);
        }
        return found;
    };
    EXPECT_TRUE(rows().empty());  // no ticket, no list
    for (CardCode c : Draw{1, 14, 27, 40, 52}) ClickCard(*screen, c);
    Click(*screen, cmPeriodButtonAll);
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const TicketCheck check = screen->Figures();
        const std::vector<ScreenElement> shown = rows();
        ASSERT_EQ(shown.size(), 11u);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const TicketHit& hit =
                check.hits[static_cast<std::size_t>(screen->FirstShownHit()) + i];
            const std::string name = shown[i].name.toStdString();
            EXPECT_NE(name.find(CardName(hit.draw[0]) + ", "), std::string::npos) << name;
            EXPECT_NE(
                name.find(CardName(hit.draw[4]) + "; " + std::to_string(hit.matches) + " matches"),
                std::string::npos)
                << name;
            EXPECT_TRUE(shown[i].name.endsWith(" matches")) << name;
        }
        Click(*screen, cmOlderMatches);
    }
}

TEST_F(TicketCheckTest, TheTicketIsKeptFromOneVisitToTheNext) {
    TicketCheckScreen* screen = OpenTicket();
    ASSERT_NE(screen, nullptr);
    for (CardCode c : {3, 9, 27, 33, 51}) ClickCard(*screen, c);
    Click(*screen, cmExit);
    screen = OpenTicket();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Ticket(), (Draw{3, 9, 27, 33, 51}));
}

// A rendering shows what the screen shows the user with the same ticket and period: the figures,
// the list and the paging buttons all follow the asked period, not the one the screen opens on.
TEST_F(TicketCheckTest, ARenderingMatchesTheLiveScreenOnItsPeriod) {
    const Draw ticket = {1, 14, 27, 40, 52};
    for (int period = 1; period <= kAllDrawsPeriod; ++period) {
        TicketCheckScreen* screen = OpenTicket();
        ASSERT_NE(screen, nullptr);
        // The ticket is kept from the visit before: only the first one picks it.
        if (screen->Ticket() != ticket) {
            for (CardCode c : ticket) ClickCard(*screen, c);
        }
        ASSERT_EQ(screen->Ticket(), ticket);
        Click(*screen,
              period == kAllDrawsPeriod ? cmPeriodButtonAll : cmPeriodButton208 + period - 1);
        screen->CanvasWidget().clearFocus();
        Settle();
        const QImage shown = screen->ClientImage();

        RenderRequest request;
        request.screen = kTicketCheck;
        request.period = period;
        request.options.cards = ticket;
        std::string error;
        const QImage rendered = RenderScreenImage(request, error);
        EXPECT_EQ(error, "");
        ASSERT_FALSE(rendered.isNull());
        EXPECT_EQ(rendered.convertToFormat(QImage::Format_RGB32),
                  shown.convertToFormat(QImage::Format_RGB32))
            << "period " << period;
        Click(*screen, cmExit);
        Shared().screenId = kMainScreen;
    }
}

// The screen rendered by the program at `scale`, with a ticket.
QImage RenderedAt(int scale) {
    QTemporaryDir dir;
    const QString file = dir.filePath("ticket.png");
    QProcess tarvex;
    tarvex.start(TARVEX_PROGRAM, {"--render", QString::number(kTicketCheck), file, "--scale",
                                  QString::number(scale), "--cards", "1,14,27,40,52"});
    EXPECT_TRUE(tarvex.waitForFinished(60000));
    EXPECT_EQ(tarvex.exitCode(), 0) << tarvex.readAllStandardError().toStdString();
    return QImage(file);
}

TEST(TicketCheckScale, DrawsInWholeDevicePixels) {
    for (int scale : {1, 2, 3}) {
        const QImage image = RenderedAt(scale);
        ASSERT_EQ(image.size(), QSize(640, 440) * scale);
        auto block = [&](int x, int y, const QColor& colour) {
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    EXPECT_EQ(image.pixelColor(x * scale + dx, y * scale + dy), colour)
                        << "(" << x << "," << y << ") +" << dx << "+" << dy << " at " << scale;
                }
            }
        };
        block(1, 1, kRed);
        const EntryCardCell picked = TicketCheckScreen::CellOf(27);
        block(picked.frame.left, picked.frame.top, kDarkBlue);
        block(picked.mark.left, (picked.mark.top + picked.mark.bottom) / 2, kGreen);
        const EntryCardCell other = TicketCheckScreen::CellOf(28);
        block(other.mark.left, (other.mark.top + other.mark.bottom) / 2, kLightGrey);
    }
}

}  // namespace
}  // namespace tarvex
