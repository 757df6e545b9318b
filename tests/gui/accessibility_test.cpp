// What a screen reader finds: the program by its name, each window a frame named by its caption
// with a sentence on what it shows, each canvas its elements as children (tables with headings
// where the screen is one), the card menu items by their full names, and the Help popup.
#include "gui/shell/accessibility.h"

#include <QAccessible>
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <set>

#include "core/history/cards.h"
#include "core/record/ticket_check.h"
#include "gui/random/random_screen.h"
#include "gui/record/ticket_check_screen.h"
#include "gui/shell/menus.h"
#include "screen_fixture.h"

namespace tarvex {
namespace {

using Accessibility = ScreenTest;

QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// The child of `parent` with role `role` and a name beginning `name`, or nullptr.
QAccessibleInterface* ChildNamed(QAccessibleInterface* parent, QAccessible::Role role,
                                 const QString& name) {
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* c = parent->child(i);
        if (c && c->role() == role && c->text(QAccessible::Name).startsWith(name)) return c;
    }
    return nullptr;
}

TEST_F(Accessibility, TheProgramAndItsWindowsAreNamed) {
    QAccessibleInterface* app = Of(qApp);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->text(QAccessible::Name), "Tarvex");
    const struct {
        int button;
        const char* caption;
    } windows[] = {{cmOpenFrequencyAnalyzer, "Frequency Analyzer"},
                   {cmOpenPatterns, "Patterns"},
                   {cmOpenEntrySelect, "Enter New or Change Old Data - Select Date"}};
    for (const auto& w : windows) {
        AnalyzerScreen* screen = Open(w.button);
        ASSERT_NE(screen, nullptr);
        QAccessibleInterface* frame = Of(screen);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->role(), QAccessible::Window) << w.caption;
        EXPECT_EQ(frame->text(QAccessible::Name), w.caption);
        const QString description = frame->text(QAccessible::Description);
        EXPECT_TRUE(description.endsWith('.') && description.size() > 20) << w.caption;
        // Its status line, a child of its own, says what the screen is on.
        QAccessibleInterface* status = frame->child(frame->childCount() - 1);
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->role(), QAccessible::StatusBar);
        EXPECT_EQ(frame->indexOfChild(status), frame->childCount() - 1);
        EXPECT_FALSE(status->text(QAccessible::Name).isEmpty()) << w.caption;
        screen->close();
        Settle();
    }
}

// Every row of the screen table, the main window's too, says in a sentence what its window shows.
TEST_F(Accessibility, EveryWindowOfTheTableIsDescribed) {
    for (const ScreenRow& row : InstalledScreens()) {
        ASSERT_NE(row.description, nullptr) << row.objectName;
        const QString description(row.description);
        EXPECT_TRUE(description.endsWith('.') && description.size() > 20) << row.objectName;
    }
}

TEST_F(Accessibility, TheBarsAreChildrenOfTheCanvasWithTheirPlaceAndFocus) {
    AnalyzerScreen* screen = Open(cmOpenFrequencyAnalyzer);
    ASSERT_NE(screen, nullptr);
    QAccessibleInterface* canvas = Of(&screen->CanvasWidget());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->role(), QAccessible::List);
    const std::vector<ScreenElement> bars = screen->Elements();
    // The 52 bars, then the buttons.
    ASSERT_EQ(canvas->childCount(), 52 + 6);
    for (int i = 0; i < 52; ++i) {
        QAccessibleInterface* bar = canvas->child(i);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->role(), QAccessible::ListItem);
        EXPECT_EQ(bar->text(QAccessible::Name), bars[static_cast<std::size_t>(i)].name);
        EXPECT_EQ(bar->parent(), canvas);
        EXPECT_EQ(canvas->indexOfChild(bar), i);
        const QRect place = bar->rect();
        EXPECT_EQ(place.size(), bars[static_cast<std::size_t>(i)].rect.size());
        EXPECT_EQ(canvas->childAt(place.center().x(), place.center().y()), bar);
        // Made once: asked again, the same interface.
        EXPECT_EQ(canvas->child(i), bar);
    }
    EXPECT_EQ(canvas->child(52)->role(), QAccessible::Button);
    EXPECT_EQ(canvas->indexOfChild(canvas->child(53)), 53);

    screen->CanvasWidget().setFocus(Qt::TabFocusReason);
    screen->CanvasWidget().SetCursor(9);
    EXPECT_TRUE(canvas->child(9)->state().focused);
    EXPECT_FALSE(canvas->child(8)->state().focused);
    EXPECT_EQ(canvas->focusChild(), canvas->child(9));
}

TEST_F(Accessibility, TheSkippingTableIsATableWithHeadings) {
    Shared().testedCard = 52;
    AnalyzerScreen* screen = Open(cmOpenSkippingTable);
    ASSERT_NE(screen, nullptr);
    QAccessibleInterface* canvas = Of(&screen->CanvasWidget());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->role(), QAccessible::Table);
    QAccessibleTableInterface* table = canvas->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 10);
    EXPECT_EQ(table->columnCount(), 10);
    QAccessibleInterface* cell = table->cellAt(2, 3);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    const QString spadesA = QString::fromStdString(CardName(52));
    EXPECT_TRUE(cell->text(QAccessible::Name).startsWith(spadesA + ", gap 23: "))
        << cell->text(QAccessible::Name).toStdString();
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->rowIndex(), 2);
    EXPECT_EQ(place->columnIndex(), 3);
    ASSERT_EQ(place->rowHeaderCells().size(), 1);
    EXPECT_EQ(place->rowHeaderCells()[0]->text(QAccessible::Name), "20");
    EXPECT_EQ(place->rowHeaderCells()[0]->role(), QAccessible::RowHeader);
    EXPECT_EQ(place->columnHeaderCells()[0]->text(QAccessible::Name), "3");
    EXPECT_EQ(table->rowDescription(9), "90");
}

TEST_F(Accessibility, PatternsIsATableOfTheCardsByTheDraws) {
    AnalyzerScreen* screen = Open(cmOpenPatterns);
    ASSERT_NE(screen, nullptr);
    QAccessibleTableInterface* table = Of(&screen->CanvasWidget())->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 52);
    EXPECT_EQ(table->columnCount(), 208);
    EXPECT_EQ(table->rowDescription(51), QString::fromStdString(CardName(52)));
    // Every draw's column holds five marks, its five cards; the others are empty.
    for (int column : {0, 100, 207}) {
        int marks = 0;
        for (int row = 0; row < 52; ++row) {
            if (QAccessibleInterface* cell = table->cellAt(row, column)) {
                ++marks;
                EXPECT_TRUE(cell->text(QAccessible::Name)
                                .startsWith(QString::fromStdString(CardName(row + 1))));
            }
        }
        EXPECT_EQ(marks, 5) << column;
    }
}

TEST_F(Accessibility, TheEntryGridIsCheckBoxesThatAPressToggles) {
    AnalyzerScreen* select = Open(cmOpenEntrySelect);
    ASSERT_NE(select, nullptr);
    Click(*select, cmOpenFollowOn);
    AnalyzerScreen* entry = Front();
    ASSERT_NE(entry, nullptr);
    QAccessibleInterface* grid = Of(&entry->CanvasWidget());
    // The newest draw's five cards are in their slots: the first of them is taken out and put
    // back, as two clicks would.
    QAccessibleInterface* card = nullptr;
    for (int i = 0; i < 52 && !card; ++i) {
        if (grid->child(i)->state().checked) card = grid->child(i);
    }
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->role(), QAccessible::CheckBox);
    EXPECT_TRUE(card->state().checkable);
    ASSERT_NE(card->actionInterface(), nullptr);
    ASSERT_TRUE(card->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::toggleAction()));
    card->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    Settle();
    EXPECT_FALSE(card->state().checked);
    EXPECT_TRUE(card->text(QAccessible::Name).endsWith(": not in a slot"));
    card->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    Settle();
    EXPECT_TRUE(card->state().checked);
}

TEST_F(Accessibility, CardItemsAreHeardWithTheirSuitAndHelpIsInTheTree) {
    AnalyzerScreen* screen = Open(cmOpenRegressionAnalyzer);  // Regression: a tested-card menu
    ASSERT_NE(screen, nullptr);
    QAction* spadesA = FindMenuCommand(screen->Menu(), cmFirstTestedCard + 51);
    ASSERT_NE(spadesA, nullptr);
    EXPECT_EQ(spadesA->text(), "A");
    QAccessibleInterface* item = Of(spadesA);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::MenuItem);
    EXPECT_EQ(item->text(QAccessible::Name), QString::fromStdString(CardName(52)));
    // The same item as its popup lists it, the way a screen reader walks the menu.
    auto* suit = qobject_cast<QMenu*>(spadesA->associatedObjects().value(0));
    ASSERT_NE(suit, nullptr);
    QAccessibleInterface* popup = Of(suit);
    ASSERT_NE(popup, nullptr);
    const int at = static_cast<int>(suit->actions().indexOf(spadesA));
    ASSERT_GE(at, 0);
    EXPECT_EQ(popup->child(at), item);
    EXPECT_EQ(popup->indexOfChild(item), at);

    // The bar at the right end of the menu, with its Help popup, is a child of the frame.
    QAccessibleInterface* frame = Of(screen);
    bool found = false;
    for (int i = 0; i < frame->childCount() && !found; ++i) {
        QAccessibleInterface* c = frame->child(i);
        if (c && c->role() == QAccessible::MenuBar)
            found = ChildNamed(c, QAccessible::MenuItem, "Help");
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace tarvex

namespace tarvex {
namespace {

// The status line of `screen` as a screen reader reads it.
QString StatusOf(AnalyzerScreen& screen) {
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&screen);
    return frame->child(frame->childCount() - 1)->text(QAccessible::Name);
}

TEST_F(Accessibility, TheStatusLineFollowsTheCardThePeriodTheDateAndTheRandomCards) {
    AnalyzerScreen* conjunction = Open(cmOpenConjunctionAnalyzer);
    ASSERT_NE(conjunction, nullptr);
    conjunction->Command(cmFirstTestedCard + 39);  // the tested card from the menu
    EXPECT_TRUE(StatusOf(*conjunction)
                    .startsWith("Tested card: " + QString::fromStdString(CardName(40)) + ", "))
        << StatusOf(*conjunction).toStdString();
    const QString before = StatusOf(*conjunction);
    Click(*conjunction, cmPeriodButton208 + 2);
    EXPECT_NE(StatusOf(*conjunction), before);
    conjunction->close();
    Settle();

    AnalyzerScreen* select = Open(cmOpenFrequencyChartSelect);
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(StatusOf(*select).startsWith("Wednesday February 26, 1997: "))
        << StatusOf(*select).toStdString();
    Click(*select, cmOneDrawBack);
    EXPECT_TRUE(StatusOf(*select).startsWith("Saturday February 22, 1997: "))
        << StatusOf(*select).toStdString();
    select->close();
    Settle();

    // The entry screen says the draw, its cards and the message under the slots.
    AnalyzerScreen* entrySelect = Open(cmOpenEntrySelect);
    ASSERT_NE(entrySelect, nullptr);
    Click(*entrySelect, cmOpenFollowOn);
    AnalyzerScreen* entry = Front();
    ASSERT_NE(entry, nullptr);
    const QString entering = StatusOf(*entry);
    EXPECT_TRUE(entering.startsWith("Enter New Data for Wednesday February 26, 1997: "))
        << entering.toStdString();
    EXPECT_EQ(entering.count(", "), 1 + 4) << entering.toStdString();
    entry->close();
    Settle();
    entrySelect->close();
    Settle();

    AnalyzerScreen* random = Open(cmOpenRandomGenerator);
    ASSERT_NE(random, nullptr);
    const QString cards = StatusOf(*random);
    EXPECT_TRUE(cards.startsWith("Random cards: ")) << cards.toStdString();
    EXPECT_EQ(cards.count(", "), 4);
}

TEST_F(Accessibility, TheTicketGridIsCheckBoxesByTheCardsNamesThatAPressToggles) {
    FindMenuCommand(m_main->Menu(), cmOpenTicketCheck)->trigger();
    Settle();
    auto* ticket = dynamic_cast<TicketCheckScreen*>(Front());
    ASSERT_NE(ticket, nullptr);
    QAccessibleInterface* grid = Of(&ticket->CanvasWidget());
    ASSERT_NE(grid, nullptr);
    // The 52 cards come first, before the buttons that stand on the canvas.
    ASSERT_EQ(grid->childCount(), 52 + ticket->CanvasWidget().findChildren<QPushButton*>().size());
    for (int card = 1; card <= 52; ++card) {
        QAccessibleInterface* c = grid->child(card - 1);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->role(), QAccessible::CheckBox);
        EXPECT_EQ(c->text(QAccessible::Name),
                  QString::fromStdString(CardName(card)) + ": not in the ticket");
        EXPECT_FALSE(c->state().checked) << card;
        // Where it stands is where a click picks it.
        const QPoint centre = ticket->CanvasWidget().mapFromGlobal(c->rect().center());
        const Box box = TicketCheckScreen::CellOf(card).pickBox;
        EXPECT_TRUE(
            QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom)).contains(centre))
            << card;
    }
    // A screen reader's toggle on five cards makes the ticket, as five clicks would.
    const Draw cards = {1, 14, 27, 40, 52};
    for (CardCode card : cards) {
        QAccessibleInterface* c = grid->child(card - 1);
        ASSERT_NE(c->actionInterface(), nullptr);
        c->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        Settle();
        EXPECT_TRUE(c->state().checked) << int{card};
        EXPECT_EQ(c->text(QAccessible::Name),
                  QString::fromStdString(CardName(card)) + ": in the ticket");
    }
    EXPECT_EQ(ticket->Ticket(), cards);
    // The window's status line says the ticket and its summary.
    EXPECT_TRUE(StatusOf(*ticket).startsWith("Ticket: 2C 2S 2D 2H AH. "))
        << StatusOf(*ticket).toStdString();
    const TicketCheck check = ticket->Figures();
    EXPECT_TRUE(StatusOf(*ticket).contains(
        QString::fromStdString("5 matches " + std::to_string(check.summary[5].draws) + " draws")));
}

TEST_F(Accessibility, TheChanceWindowsStatusLineFollowsItsPeriod) {
    FindMenuCommand(m_main->Menu(), cmOpenHowMuchIsChance)->trigger();
    Settle();
    AnalyzerScreen* chance = Front();
    ASSERT_NE(chance, nullptr);
    const std::vector<Draw>& archive = Shared().Record().History().archive;
    const struct {
        int button;
        int period;
    } buttons[] = {{cmPeriodButton52, 3}, {cmPeriodButtonAll, 6}, {cmPeriodButton208, 1}};
    for (const auto& b : buttons) {
        Click(*chance, b.button);
        const int draws = static_cast<int>(PeriodDraws(archive, b.period).size());
        EXPECT_EQ(StatusOf(*chance), QString::fromStdString(TicketPeriodText(b.period, draws)));
    }
}

// What an assistive technology is told: each event's kind, the object and child it is about, and
// the states a change of state names.
struct Told {
    QAccessible::Event type;
    QObject* object;
    int child;
    QAccessible::State changed;
};

std::vector<Told>* g_told = nullptr;

void Hear(QAccessibleEvent* event) {
    if (!g_told) return;
    QAccessible::State changed;
    if (event->type() == QAccessible::StateChanged) {
        changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    }
    g_told->push_back({event->type(), event->object(), event->child(), changed});
}

// The screens with an assistive technology listening: every event sent is kept. Qt hands events on
// only while its platform's accessibility bridge is on, so these run on an X server with a session
// bus and the accessibility bus (accessibility_events_test.sh), and are skipped on the headless
// platform.
class AccessibilityEvents : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The bridge comes on once it has reached the accessibility bus, which may take a while on
        // a busy machine; the headless platform has none.
        if (QGuiApplication::platformName() != "offscreen") {
            static_cast<void>(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
        }
        if (!QAccessible::isActive()) GTEST_SKIP() << "no accessibility bridge on this platform";
        m_handler = QAccessible::installUpdateHandler(Hear);
        g_told = &m_told;
    }
    void TearDown() override {
        if (g_told) QAccessible::installUpdateHandler(m_handler);
        g_told = nullptr;
        ScreenTest::TearDown();
    }

    // The events told about `canvas` since the last call, of kind `type`.
    std::vector<Told> TakeTold(QObject* canvas, QAccessible::Event type) {
        std::vector<Told> found;
        for (const Told& t : m_told) {
            if (t.object == canvas && t.type == type) found.push_back(t);
        }
        return found;
    }
    void Forget() { m_told.clear(); }

    static int PickedOf(AnalyzerScreen& screen) {
        const std::vector<ScreenElement> elements = screen.Elements();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (elements[i].picked) return static_cast<int>(i);
        }
        return -1;
    }

    std::vector<Told> m_told;
    QAccessible::UpdateHandler m_handler = nullptr;
};

TEST_F(AccessibilityEvents, ACalendarStepTellsTheNewPickOrTheNewMonth) {
    AnalyzerScreen* select = Open(cmOpenFrequencyChartSelect);
    ASSERT_NE(select, nullptr);
    QObject* canvas = &select->CanvasWidget();
    QAccessibleInterface* calendar = Of(canvas);
    ASSERT_GT(calendar->childCount(), 0);  // what a screen reader has read of it
    const int before = PickedOf(*select);
    ASSERT_GE(before, 0);
    Settle();
    Forget();

    // A draw back within February: the days stay, the pick moves from one to the other.
    Click(*select, cmOneDrawBack);
    const int after = PickedOf(*select);
    ASSERT_GE(after, 0);
    ASSERT_NE(after, before);
    EXPECT_TRUE(TakeTold(canvas, QAccessible::ObjectReorder).empty());
    std::set<int> unpicked;
    for (const Told& t : TakeTold(canvas, QAccessible::StateChanged)) {
        if (t.changed.selected) unpicked.insert(t.child);
    }
    EXPECT_EQ(unpicked, (std::set<int>{before, after}));
    EXPECT_TRUE(calendar->child(after)->state().selected);
    Forget();

    // Eight draws back: January, whose days are another list.
    Click(*select, cmEightDrawsBack);
    EXPECT_EQ(TakeTold(canvas, QAccessible::ObjectReorder).size(), 1u);
    EXPECT_TRUE(TakeTold(canvas, QAccessible::StateChanged).empty());
    const std::vector<ScreenElement> january = select->Elements();
    ASSERT_GE(calendar->childCount(), static_cast<int>(january.size()));
    for (std::size_t i = 0; i < january.size(); ++i) {
        EXPECT_EQ(calendar->child(static_cast<int>(i))->text(QAccessible::Name), january[i].name);
    }
}

TEST_F(AccessibilityEvents, AToggleOnTheEntryGridTellsTheCardsNewStateAndName) {
    AnalyzerScreen* entrySelect = Open(cmOpenEntrySelect);
    ASSERT_NE(entrySelect, nullptr);
    Click(*entrySelect, cmOpenFollowOn);
    AnalyzerScreen* entry = Front();
    ASSERT_NE(entry, nullptr);
    QObject* canvas = &entry->CanvasWidget();
    QAccessibleInterface* grid = Of(canvas);
    int card = -1;
    for (int i = 0; i < 52 && card < 0; ++i) {
        if (grid->child(i)->state().checked) card = i;
    }
    ASSERT_GE(card, 0);
    Settle();
    Forget();

    for (const bool checked : {false, true}) {
        grid->child(card)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        Settle();
        const std::vector<Told> states = TakeTold(canvas, QAccessible::StateChanged);
        ASSERT_EQ(states.size(), 1u) << checked;
        EXPECT_EQ(states[0].child, card);
        EXPECT_TRUE(states[0].changed.checked);
        EXPECT_EQ(grid->child(card)->state().checked, checked);
        std::set<int> renamed;
        for (const Told& t : TakeTold(canvas, QAccessible::NameChanged)) renamed.insert(t.child);
        EXPECT_TRUE(renamed.count(card)) << checked;
        EXPECT_EQ(grid->child(card)->text(QAccessible::Name).endsWith(": not in a slot"), !checked);
        EXPECT_TRUE(TakeTold(canvas, QAccessible::ObjectReorder).empty());
        Forget();
    }
}

// A new tested card on Patterns selects other cells of the same table; new random cards rename
// the cards whose place they take.
TEST_F(AccessibilityEvents, ANewTestedCardOrNewRandomCardsTellTheElementsThatChanged) {
    AnalyzerScreen* patterns = Open(cmOpenPatterns);
    ASSERT_NE(patterns, nullptr);
    QObject* grid = &patterns->CanvasWidget();
    ASSERT_GT(Of(grid)->childCount(), 0);
    patterns->Command(cmFirstTestedCard + (Shared().testedCard % 52));  // the card after it
    Settle();
    const std::vector<ScreenElement> cells = patterns->Elements();
    std::set<int> expected;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].row == Shared().testedCard - 1 || cells[i].row == Shared().testedCard - 2 ||
            (Shared().testedCard == 1 && cells[i].row == 51)) {
            expected.insert(static_cast<int>(i));
        }
    }
    std::set<int> selected;
    for (const Told& t : TakeTold(grid, QAccessible::StateChanged)) {
        if (t.changed.selected) selected.insert(t.child);
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(selected, expected);
    EXPECT_TRUE(TakeTold(grid, QAccessible::TableModelChanged).empty());
    patterns->close();
    Settle();
    Forget();

    auto* random = dynamic_cast<RandomGeneratorScreen*>(Open(cmOpenRandomGenerator));
    ASSERT_NE(random, nullptr);
    QObject* cards = &random->CanvasWidget();
    ASSERT_GT(Of(cards)->childCount(), 0);
    const std::vector<ScreenElement> before = random->Elements();
    Click(*random, cmNewRandomCards);
    const std::vector<ScreenElement> after = random->Elements();
    ASSERT_EQ(after.size(), before.size());
    std::set<int> renamed, expectedRenamed;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i].name != before[i].name) expectedRenamed.insert(static_cast<int>(i));
    }
    for (const Told& t : TakeTold(cards, QAccessible::NameChanged)) renamed.insert(t.child);
    EXPECT_EQ(renamed, expectedRenamed);
}

}  // namespace
}  // namespace tarvex
