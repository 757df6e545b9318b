#include "gui/entry/data_entry_screen.h"

#include <QAction>
#include <QMessageBox>
#include <QRegion>
#include <memory>
#include <vector>

#include "core/entry/entry_slots.h"
#include "core/history/layout.h"
#include "gui/shell/colours.h"
#include "gui/shell/menus.h"
#include "screen_fixture.h"

namespace tarvex {
namespace {

constexpr Box kMessageBand = {57, 112, 330, 126};

class DataEntry : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The record stays in memory: no test writes where a user keeps the record.
        UseRecord(Shared().Record());
        // The entry date-selection screen under the entry screen, as its button opens it.
        Click(*m_main, cmOpenEntrySelect);
        m_select = Front();
        ASSERT_NE(m_select, nullptr);
        m_select->show();
        Settle();
    }

    // Picks window row `row` of the record as it stands and opens the entry screen the way the
    // date-selection screen's "Enter/Change Data" does.
    // Without `settle` nothing has been painted yet when it returns.
    DataEntryScreen* OpenRow(int row, bool settle = true) {
        const int total = Shared().TotalDraws();
        Shared().pickedDraw = {DrawIndexOfWindowRow(total, row), row, total};
        return OpenPicked(settle);
    }
    DataEntryScreen* OpenPicked(bool settle = true) {
        Shared().screenId = kEntrySelect;
        m_select->Command(cmOpenFollowOn);
        if (settle) Settle();
        auto* screen = dynamic_cast<DataEntryScreen*>(Front());
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // A click on the card grid, and where a card is.
    static void ClickAt(DataEntryScreen& screen, int x, int y) {
        QTest::mouseClick(&screen.CanvasWidget(), Qt::LeftButton, {}, QPoint(x, y));
    }
    static void ClickCard(DataEntryScreen& screen, int card) {
        const EntryCardCell cell = EntryCardCellOf(card);
        ClickAt(screen, (cell.frame.left + cell.frame.right) / 2,
                (cell.frame.top + cell.frame.bottom) / 2);
    }

    // The surface as it is, without running a pending paint: what a pick drew outside paint.
    static QColor Drawn(AnalyzerScreen& screen, int x, int y) {
        const QImage& surface = screen.Surface();
        const qreal ratio = surface.devicePixelRatio();
        return surface.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
    }
    static QImage DrawnPart(AnalyzerScreen& screen, const Box& b) {
        const QImage& surface = screen.Surface();
        const qreal ratio = surface.devicePixelRatio();
        return surface.copy(
            QRect(QPoint(b.left, b.top) * ratio, QPoint(b.right, b.bottom) * ratio));
    }
    static int CountDrawn(AnalyzerScreen& screen, const Box& b, const QColor& colour) {
        int n = 0;
        for (int y = b.top; y <= b.bottom; ++y) {
            for (int x = b.left; x <= b.right; ++x) n += Drawn(screen, x, y) == colour;
        }
        return n;
    }

    // The selection mark of a card: green while chosen, light grey otherwise.
    static bool Marked(AnalyzerScreen& screen, int card) {
        const Box mark = EntryCardCellOf(card).mark;
        const QColor left = Drawn(screen, mark.left, (mark.top + mark.bottom) / 2);
        const QColor top = Drawn(screen, (mark.left + mark.right) / 2, mark.top);
        EXPECT_EQ(left, top) << "card " << card;
        EXPECT_TRUE(left == kGreen || left == kLightGrey) << "card " << card;
        return left == kGreen;
    }
    static std::vector<int> MarkedCards(AnalyzerScreen& screen) {
        std::vector<int> cards;
        for (int c = 1; c <= kDeckSize; ++c) {
            if (Marked(screen, c)) cards.push_back(c);
        }
        return cards;
    }

    // What the message line says: +1 the blue VALID message alone, -1 the red INVALID one alone.
    static int Message(AnalyzerScreen& screen) {
        const int blue = CountDrawn(screen, kMessageBand, kBlue);
        const int red = CountDrawn(screen, kMessageBand, kRed);
        if (blue > 0 && red == 0) return 1;
        if (red > 0 && blue == 0) return -1;
        ADD_FAILURE() << "message line with " << blue << " blue and " << red << " red pixels";
        return 0;
    }

    // A slot shows its card's letter in the card's colour and its suit picture, or nothing.
    static void ExpectSlot(DataEntryScreen& screen, int slot, int card) {
        SCOPED_TRACE(testing::Message() << "slot " << slot << " card " << card);
        const EntrySlotView view = EntryViewOf({}).slots[static_cast<std::size_t>(slot - 1)];
        const Box letter = {view.letterX, view.textY, view.suitX - 1, view.textY + 13};
        const Box suit = {view.suitX, view.suitY, view.suitX + 10, view.suitY + 10};
        if (card == 0) {
            EXPECT_EQ(
                CountDrawn(screen, {view.letterX, view.textY + 2, view.suitX + 10, 91}, kLightGrey),
                (view.suitX + 11 - view.letterX) * (92 - view.textY - 2));
            return;
        }
        EXPECT_GT(CountDrawn(screen, letter, CardColour(card)), 0);
        EXPECT_EQ(
            DrawnPart(screen, suit).convertToFormat(QImage::Format_RGB32),
            screen.Pictures().SuitPictureOf(card).Image().convertToFormat(QImage::Format_RGB32));
    }
    static void ExpectSlots(DataEntryScreen& screen, const EntrySlots& slots) {
        EXPECT_EQ(screen.Slots(), slots);
        for (int i = 1; i <= kCardsPerDraw; ++i) ExpectSlot(screen, i, slots[i - 1]);
    }

    AnalyzerScreen* m_select = nullptr;
};

TEST_F(DataEntry, AnOldDrawOpensInStoredOrderAndValid) {
    // The cards of the first draw, put into the newest one.
    ASSERT_EQ(Shared().record->SaveDrawAt(DrawIndexOfWindowRow(387, 208), {46, 13, 33, 52, 40}),
              "");
    DataEntryScreen* screen = OpenRow(208, false);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shared().screenId, kDataEntry);
    EXPECT_EQ(screen->windowTitle(), "Enter New Data");
    EXPECT_FALSE(screen->Invalid());  // before the first paint
    Settle();
    screen->PaintPending();
    EXPECT_EQ(screen->PendingPickX(), 0);  // as the screen opens
    ExpectSlots(*screen, {46, 13, 33, 52, 40});
    EXPECT_EQ(MarkedCards(*screen), (std::vector<int>{13, 33, 40, 46, 52}));
    EXPECT_EQ(Message(*screen), 1);

    // Clubs A out: the slots sort, the message turns.
    ClickCard(*screen, 13);
    ExpectSlots(*screen, {0, 33, 40, 46, 52});
    EXPECT_EQ(MarkedCards(*screen), (std::vector<int>{33, 40, 46, 52}));
    EXPECT_EQ(Message(*screen), -1);
    EXPECT_TRUE(screen->Invalid());
    // Clubs 5 in.
    ClickCard(*screen, 4);
    ExpectSlots(*screen, {4, 33, 40, 46, 52});
    EXPECT_EQ(MarkedCards(*screen), (std::vector<int>{4, 33, 40, 46, 52}));
    EXPECT_EQ(Message(*screen), 1);
    EXPECT_FALSE(screen->Invalid());
}

TEST_F(DataEntry, TheNewDrawOpensEmptyAndInvalidBeforeItsFirstPaint) {
    DataEntryScreen* screen = OpenRow(kNewDrawRow, false);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Slots(), kNoDraw);
    EXPECT_TRUE(screen->Invalid());
    // Saving before anything was painted stores nothing and leaves the screen open.
    screen->Command(cmSaveAndExit);
    EXPECT_EQ(screen->SaveRefusal(), nullptr);
    Settle();
    EXPECT_EQ(Shared().TotalDraws(), 387);
    EXPECT_EQ(Shared().screenId, kDataEntry);
    EXPECT_EQ(Front(), screen);
    EXPECT_EQ(screen->SaveRefusal(), nullptr);
    screen->PaintPending();
    ExpectSlots(*screen, kNoDraw);
    EXPECT_EQ(MarkedCards(*screen), std::vector<int>{});
    EXPECT_EQ(Message(*screen), -1);
}

TEST_F(DataEntry, TheGridDrawsEveryCardInItsCell) {
    DataEntryScreen* screen = OpenRow(kNewDrawRow);
    ASSERT_NE(screen, nullptr);
    screen->PaintPending();
    EXPECT_EQ(Drawn(*screen, 1, 1), kRed);
    EXPECT_EQ(Drawn(*screen, 355, 244), kGreen);  // the instruction box
    EXPECT_EQ(Drawn(*screen, 400, 250), kLightGrey);
    EXPECT_GT(CountDrawn(*screen, {75, 33, 250, 47}, kYellow), 0);  // the date
    EXPECT_GT(CountDrawn(*screen, {41, 7, 200, 21}, kDarkBlue), 0);
    for (int card = 1; card <= kDeckSize; ++card) {
        SCOPED_TRACE(card);
        const EntryCardCell cell = EntryCardCellOf(card);
        EXPECT_EQ(Drawn(*screen, cell.frame.left, cell.frame.top), kDarkBlue);
        EXPECT_EQ(Drawn(*screen, cell.frame.right - 1, cell.frame.bottom - 1), kDarkBlue);
        EXPECT_GT(
            CountDrawn(*screen, {cell.letterX, cell.letterY, cell.suitX - 1, cell.letterY + 13},
                       CardColour(card)),
            0);
        const Box suit = {cell.suitX, cell.suitY, cell.suitX + 10, cell.suitY + 10};
        EXPECT_EQ(
            DrawnPart(*screen, suit).convertToFormat(QImage::Format_RGB32),
            screen->Pictures().SuitPictureOf(card).Image().convertToFormat(QImage::Format_RGB32));
    }
    // The four empty positions of the last column stay blank.
    EXPECT_EQ(CountDrawn(*screen, {302, 257, 343, 410}, kDarkBlue), 0);
    for (int i = 1; i <= kCardsPerDraw; ++i) {
        EXPECT_EQ(Drawn(*screen, 55 * i - 10, 67), kGreen) << "slot box " << i;
    }
}

TEST_F(DataEntry, AClickPicksTheCardUnderItAndNothingElse) {
    struct Case {
        const char* name;
        int x, y;
        int card;  // 0: nothing is picked
    };
    const Case cases[] = {
        {"Clubs 2 at the click area's corner", 15, 143, 1},
        {"Hearts A, column 7 row 2", 342, 227, 52},
        {"an empty position, column 7 row 4", 342, 300, 0},
        {"x 343 is column 8", 343, 200, 0},
        {"left of the click area", 14, 160, 0},
        {"above the click area", 30, 142, 0},
        {"below the click area", 30, 411, 0},
        {"the gap right of Clubs 2 counts for it", 55, 160, 1},
        {"the gap's last pixel line belongs to the next card", 56, 160, 8},
        {"the gap under Clubs 2", 30, 177, 1},
        {"the last line of Clubs 2's box", 30, 178, 1},
        {"the first line of Clubs 3's box", 30, 179, 2},
        {"the bottom of the click area, Clubs 8", 30, 410, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataEntryScreen* screen = OpenRow(kNewDrawRow);
        ASSERT_NE(screen, nullptr);
        screen->PaintPending();
        ClickAt(*screen, c.x, c.y);
        if (c.card) {
            ExpectSlots(*screen, {0, 0, 0, 0, static_cast<CardCode>(c.card)});
            EXPECT_EQ(MarkedCards(*screen), std::vector<int>{c.card});
            // The pick has used the click up.
            EXPECT_EQ(screen->PendingPickX(), kNoPick);
        } else {
            ExpectSlots(*screen, kNoDraw);
            EXPECT_EQ(MarkedCards(*screen), std::vector<int>{});
        }
        EXPECT_EQ(Message(*screen), -1);
        Click(*screen, cmExitToDateSelection);
        EXPECT_EQ(Shared().screenId, kEntrySelect);
    }
}

TEST_F(DataEntry, TheMessageFollowsEveryPick) {
    DataEntryScreen* screen = OpenRow(kNewDrawRow);
    ASSERT_NE(screen, nullptr);
    screen->PaintPending();
    const QImage invalid = DrawnPart(*screen, kMessageBand);
    struct Step {
        int card;
        EntrySlots slots;
        int message;
    };
    const Step steps[] = {
        {50, {0, 0, 0, 0, 50}, -1},   {3, {0, 0, 0, 3, 50}, -1},
        {29, {0, 0, 3, 29, 50}, -1},  {17, {0, 3, 17, 29, 50}, -1},
        {41, {3, 17, 29, 41, 50}, 1}, {12, {3, 17, 29, 41, 50}, 1},  // a sixth card: nothing
        {29, {0, 3, 17, 41, 50}, -1}, {12, {3, 12, 17, 41, 50}, 1},
        {50, {0, 3, 12, 17, 41}, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.card);
        ClickCard(*screen, s.card);
        ExpectSlots(*screen, s.slots);
        EXPECT_EQ(Message(*screen), s.message);
        EXPECT_EQ(screen->Invalid(), s.message < 0);
        std::vector<int> chosen;
        for (CardCode c : s.slots) {
            if (c) chosen.push_back(c);
        }
        std::sort(chosen.begin(), chosen.end());
        EXPECT_EQ(MarkedCards(*screen), chosen);
    }
    // Written over the VALID one, the INVALID message looks as it did on the first paint.
    EXPECT_EQ(DrawnPart(*screen, kMessageBand), invalid);
}

TEST_F(DataEntry, ARepaintShowsTheSameWhateverTheLastClick) {
    DataEntryScreen* screen = OpenRow(100);
    ASSERT_NE(screen, nullptr);
    screen->PaintPending();
    const EntrySlots opened = screen->Slots();
    ClickCard(*screen, opened[0]);
    ClickCard(*screen, opened[0] == 1 ? 2 : 1);
    // The date, the slots and the message, and the marks of the grid.
    const Box top = {0, 0, 345, 135};
    const QImage before = DrawnPart(*screen, top);
    const std::vector<int> marked = MarkedCards(*screen);
    screen->CanvasWidget().Invalidate(QRegion(0, 0, 640, 440));
    screen->PaintPending();
    EXPECT_EQ(DrawnPart(*screen, top), before);
    EXPECT_EQ(MarkedCards(*screen), marked);
    EXPECT_EQ(screen->PendingPickX(), kNoPick);
    // A pick handed over after a repaint finds nothing pending.
    const EntrySlots slots = screen->Slots();
    SendToActiveScreen(cmEntryPick);
    EXPECT_EQ(screen->Slots(), slots);
}

// A pick redraws the slots over what they showed before: a slot that takes a narrower letter, or
// empties, must look as a repaint of the whole screen shows it, with nothing of the older letter
// beside, above or below the new one.
TEST_F(DataEntry, APickLeavesNothingOfTheSlotsBefore) {
    const struct {
        const char* name;
        std::vector<int> picks;
    } walks[] = {
        // Slot 4 takes Clubs Q, then Clubs J again once the Q is taken out.
        {"a J after a Q", {10, 12, 1, 11, 11}},
        // Slot 1 holds Clubs J, which reaches left of its letter's place, then empties and takes
        // Clubs 6.
        {"a J taken out of slot 1", {10, 20, 30, 40, 50, 10, 5}},
        // Every slot passes through letters of every width.
        {"letters of every width", {9, 10, 11, 12, 13, 49, 9, 36, 10, 35, 11, 34, 12, 33, 13, 1}},
    };
    const Box slotBand = {40, 64, 315, 106};
    for (const auto& w : walks) {
        SCOPED_TRACE(w.name);
        DataEntryScreen* screen = OpenRow(kNewDrawRow);
        ASSERT_NE(screen, nullptr);
        screen->PaintPending();
        for (int card : w.picks) {
            SCOPED_TRACE(card);
            ClickCard(*screen, card);
            const QImage picked = DrawnPart(*screen, slotBand);
            screen->CanvasWidget().Invalidate(QRegion(0, 0, 640, 440));
            screen->PaintPending();
            EXPECT_EQ(picked, DrawnPart(*screen, slotBand));
        }
        Click(*screen, cmExitToDateSelection);
    }
}

TEST_F(DataEntry, ACardTellsWhetherItIsInASlot) {
    DataEntryScreen* screen = OpenRow(kNewDrawRow);
    ASSERT_NE(screen, nullptr);
    screen->PaintPending();
    EXPECT_EQ(screen->ToolTipAt(30, 160).toStdString(), "Clubs 2: not in a slot");
    ClickCard(*screen, 1);
    ClickCard(*screen, 52);
    EXPECT_EQ(screen->ToolTipAt(30, 160).toStdString(), "Clubs 2: in slot 4");
    EXPECT_EQ(screen->ToolTipAt(320, 227).toStdString(), "Hearts A: in slot 5");
    EXPECT_EQ(screen->ToolTipAt(320, 150).toStdString(), "Hearts Q: not in a slot");
    EXPECT_EQ(screen->ToolTipAt(342, 300).toStdString(), "");  // an empty position
    EXPECT_EQ(screen->ToolTipAt(400, 100).toStdString(), "");
    EXPECT_EQ(screen->ToolTipAt(30, 142).toStdString(), "");
}

TEST_F(DataEntry, SaveWithAnEmptySlotDoesNothing) {
    DataEntryScreen* screen = OpenRow(kNewDrawRow);
    ASSERT_NE(screen, nullptr);
    screen->PaintPending();
    for (int card : {1, 2, 3, 4}) ClickCard(*screen, card);
    Click(*screen, cmSaveAndExit);
    EXPECT_EQ(Shared().screenId, kDataEntry);
    EXPECT_EQ(Front(), screen);
    EXPECT_EQ(screen->SaveRefusal(), nullptr);
    EXPECT_EQ(Shared().TotalDraws(), 387);
    EXPECT_EQ(screen->Slots(), (EntrySlots{0, 1, 2, 3, 4}));
}

TEST_F(DataEntry, ExitWithoutSavingStoresNothing) {
    const Draw newest = Shared().Record().WindowRow(208);
    DataEntryScreen* screen = OpenRow(208);
    ASSERT_NE(screen, nullptr);
    screen->PaintPending();
    ClickCard(*screen, newest[0]);
    ClickCard(*screen, newest[0] == 1 ? 2 : 1);
    Click(*screen, cmExitToDateSelection);
    EXPECT_EQ(Shared().screenId, kEntrySelect);
    EXPECT_EQ(Shared().Record().WindowRow(208), newest);
    EXPECT_EQ(Shared().TotalDraws(), 387);
}

TEST_F(DataEntry, ANewDrawIsSavedOnceAndCorrectedInPlace) {
    DataEntryScreen* screen = OpenRow(kNewDrawRow);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Picked(), (PickedDraw{387, 209, 387}));
    screen->PaintPending();
    for (int card : {50, 3, 29, 17, 41}) ClickCard(*screen, card);
    QAction* help = FindMenuCommand(m_select->Menu(), cmHelpEntrySelect);
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->isEnabled());
    Click(*screen, cmSaveAndExit);

    EXPECT_EQ(Shared().TotalDraws(), 388);
    EXPECT_EQ(Shared().Record().ArchiveDraw(387), (Draw{3, 17, 29, 41, 50}));
    EXPECT_EQ(Shared().Record().WindowRow(208), (Draw{3, 17, 29, 41, 50}));
    EXPECT_EQ(Shared().Record().WindowRow(kNewDrawRow), kNoDraw);
    EXPECT_EQ(HistoryError(Shared().Record().History()), "");
    // Closed back to the date selection, which finds the new draw in row 208.
    EXPECT_EQ(Shared().screenId, kEntrySelect);
    EXPECT_EQ(Front(), m_select);
    EXPECT_TRUE(help->isEnabled());
    EXPECT_EQ(Shared().pickedDraw, (PickedDraw{387, 208, 388}));

    // Picked again at once: the same draw, one card changed, and no draw 388 appears.
    screen = OpenPicked();
    ASSERT_NE(screen, nullptr);
    screen->PaintPending();
    ExpectSlots(*screen, {3, 17, 29, 41, 50});
    ClickCard(*screen, 50);
    ClickCard(*screen, 51);
    Click(*screen, cmSaveAndExit);
    EXPECT_EQ(Shared().TotalDraws(), 388);
    EXPECT_EQ(Shared().Record().ArchiveDraw(387), (Draw{3, 17, 29, 41, 51}));
    EXPECT_EQ(Shared().Record().WindowRow(208), (Draw{3, 17, 29, 41, 51}));
    EXPECT_EQ(Shared().Record().WindowRow(kNewDrawRow), kNoDraw);
    EXPECT_EQ(Shared().pickedDraw, (PickedDraw{387, 208, 388}));
    EXPECT_EQ(Shared().screenId, kEntrySelect);

    // The next draw picked, then stored behind the screens' back through the record: the date
    // selection's pick follows at once and still names draw 388, not a phantom 389.
    m_select->Command(cmOneDrawAhead);
    ASSERT_EQ(Shared().pickedDraw, (PickedDraw{388, 209, 388}));
    ASSERT_EQ(Shared().record->SaveDrawAt(388, {1, 2, 3, 4, 5}), "");
    EXPECT_EQ(Shared().pickedDraw, (PickedDraw{388, 208, 389}));
    screen = OpenPicked();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Picked(), (PickedDraw{388, 208, 389}));
    EXPECT_EQ(screen->Slots(), (EntrySlots{1, 2, 3, 4, 5}));
    Click(*screen, cmSaveAndExit);
    EXPECT_EQ(Shared().TotalDraws(), 389);
}

std::unique_ptr<DrawRecord> FullRecord() {
    std::vector<Draw> archive;
    for (int i = 0; i < kMaxDraws; ++i) {
        const CardCode a = static_cast<CardCode>(i % 48 + 1);
        archive.push_back({a, static_cast<CardCode>(a + 1), static_cast<CardCode>(a + 2),
                           static_cast<CardCode>(a + 3), static_cast<CardCode>(a + 4)});
    }
    return std::make_unique<DrawRecord>(HistoryFromArchive(std::move(archive)));
}

TEST_F(DataEntry, ARefusedSaveIsSaidAndKeepsTheScreenAndTheCards) {
    struct Case {
        const char* name;
        bool fullRecord;     // otherwise a record that refuses every save
        const char* reason;  // part of what the box says
    };
    const Case cases[] = {
        {"the record holds 32,767 draws", true, "32,767"},
        {"the record is open for reading only", false, "open for reading only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fullRecord) {
            UseRecord(*FullRecord());
        } else {
            // No store where it looks, and none made: the built-in record, saving off.
            Shared().record.reset();
            Shared().record = LiveRecord::Open(RecordAccess::kReadOnly,
                                               StorePathsIn("/nonexistent/tarvex-test-store"));
        }
        const DrawHistory before = Shared().Record().History();
        DataEntryScreen* screen = OpenRow(kNewDrawRow);
        ASSERT_NE(screen, nullptr);
        screen->PaintPending();
        for (int card : {1, 14, 27, 40, 52}) ClickCard(*screen, card);
        Click(*screen, cmSaveAndExit);

        QMessageBox* box = screen->SaveRefusal();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        EXPECT_NE(box->windowModality(), Qt::NonModal);
        EXPECT_TRUE(box->text().contains("was not saved")) << box->text().toStdString();
        EXPECT_TRUE(box->informativeText().contains(c.reason))
            << box->informativeText().toStdString();
        // Nothing stored, nothing lost: the screen stays in front with the five cards.
        EXPECT_EQ(Shared().Record().History().archive, before.archive);
        EXPECT_EQ(Shared().Record().History().recentRing, before.recentRing);
        EXPECT_EQ(Shared().screenId, kDataEntry);
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(screen->Slots(), (EntrySlots{1, 14, 27, 40, 52}));
        // Asked again while the box is up, no second box.
        screen->Command(cmSaveAndExit);
        EXPECT_EQ(screen->findChildren<QMessageBox*>().size(), 1);

        box->button(QMessageBox::Ok)->click();
        Settle();
        EXPECT_EQ(screen->SaveRefusal(), nullptr);
        EXPECT_EQ(Front(), screen);
        ExpectSlots(*screen, {1, 14, 27, 40, 52});
        EXPECT_EQ(Message(*screen), 1);
        Click(*screen, cmExitToDateSelection);
    }
}

TEST_F(DataEntry, ButtonsStandWhereTheyShould) {
    DataEntryScreen* screen = OpenRow(kNewDrawRow);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Button(cmSaveAndExit), nullptr);
    ASSERT_NE(screen->Button(cmExitToDateSelection), nullptr);
    EXPECT_EQ(screen->Button(cmSaveAndExit)->text(), "Save New Data and Exit");
    EXPECT_EQ(screen->Button(cmSaveAndExit)->geometry(), QRect(353, 140, 279, 80));
    EXPECT_EQ(screen->Button(cmExitToDateSelection)->text(), "Exit without Saving");
    EXPECT_EQ(screen->Button(cmExitToDateSelection)->geometry(), QRect(353, 356, 279, 80));
}

}  // namespace
}  // namespace tarvex
