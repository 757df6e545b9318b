/*
 * Lets the user put five cards into the slots of one draw and store them in the record. A click is
 * kept in `m_pick` and sent on as a command, which Pick turns into new slots and a partial redraw.
 * The slots are a working set: the record changes only when SaveAndExit passes its checks and
 * SaveEntry stores the draw. A refused save leaves the screen open with the slots as they were,
 * while a successful one announces the cards on the parent screen and then exits.
 */
#include "gui/entry/data_entry_screen.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <cctype>

#include "core/entry/entry_slots.h"
#include "core/history/layout.h"
#include "core/history/record_rows.h"
#include "gui/shell/colours.h"
#include "gui/shell/tool_tips.h"

namespace tarvex {

namespace {

// The right-hand column is evenly spaced: the save button ends at 140 + 80 = 220, the instruction
// box runs from 244 to 332 and the exit button starts at 356, leaving gaps of 24.
constexpr int kButtonX = 353;
constexpr int kSaveButtonY = 140;
constexpr int kExitButtonY = 356;
constexpr int kButtonWidth = 279;
constexpr int kButtonHeight = 80;

constexpr Box kInstructionBox = {355, 244, 630, 332};
constexpr int kInstructionBoxWidth = 5;
struct FixedText {
    int x;
    int y;
    const char* text;
};
constexpr FixedText kInstructions[] = {
    {373, 260, "Use   Left  Mouse  Button   to  Select"},
    {373, 280, "or  Deselect  Cards.    Unwanted  Old"},
    {373, 300, "Cards  Should  be  First  Deselected."},
};
constexpr int kTitleX = 41, kTitleY = 7;
constexpr int kDateX = 75, kDateY = 33;

constexpr int kSlotBoxWidth = 3;
constexpr int kSlotWipeWidth = 1;
constexpr int kCellFrameWidth = 3;
// Used both to draw a card's mark and to paint it out, so the two strokes cover the same pixels.
constexpr int kMarkWidth = 4;

constexpr const char* kRefusalName = "saveRefused";

// All four edges belong to the area.
bool InClickArea(int x, int y) {
    return x >= kEntryClickArea.left && x <= kEntryClickArea.right && y >= kEntryClickArea.top &&
           y <= kEntryClickArea.bottom;
}

// Which slot (1..5) holds the card, 0 for none.
int SlotOf(const EntrySlots& slots, int card) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] == card) return static_cast<int>(i) + 1;
    }
    return 0;
}

// The title, the status, the refusal and the saved message all take their date from here, so they
// name the draw alike.
std::string DateTextOf(const PickedDraw& picked, const DrawRecord& record) {
    return CalendarFor(DateScreen::kEntry, picked, record).selectedDateText;
}

}  // namespace

DataEntryScreen::DataEntryScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state)
    : AnalyzerScreen(&parent, row, state) {
    Pictures().LoadSuits(PictureScale());
    AddButton(cmSaveAndExit, "Save New Data and Exit", kButtonX, kSaveButtonY, kButtonWidth,
              kButtonHeight);
    AddButton(cmExitToDateSelection, "Exit without Saving", kButtonX, kExitButtonY, kButtonWidth,
              kButtonHeight);
    // The date selection keeps its pick up to the record: it names the row the draw is in now.
    m_picked = state.pickedDraw;
    // The slots start from what the record holds for this row, so an existing draw is corrected
    // rather than typed in afresh.
    m_slots = EntrySlotsFromRow(state.Record().WindowRow(m_picked.entryDraw));
}

// Holds what does not change with a pick; Pick repeats only RedrawEntry. The slot panels must come
// before RedrawEntry, which fills in their insides.
void DataEntryScreen::PaintFixedParts(DeviceContext& dc) const {
    DrawFrame(dc, kScreenOutline, kScreenOutlineWidth, kRed);
    DrawPanel(dc, kInstructionBox, kInstructionBoxWidth, kGreen);
    dc.SetTextColor(kDarkBlue);
    for (const FixedText& line : kInstructions) dc.TextOut(line.x, line.y, line.text);
    dc.TextOut(kTitleX, kTitleY, "Enter New Data for:");
    dc.SetTextColor(kYellow);
    dc.TextOut(kDateX, kDateY, DateTextOf(m_picked, Shared().Record()));

    const EntryView view = EntryViewOf(m_slots);
    for (const EntrySlotView& slot : view.slots) DrawPanel(dc, slot.box, kSlotBoxWidth, kGreen);

    for (int card = 1; card <= kDeckSize; ++card) {
        const EntryCardCell cell = EntryCardCellOf(card);
        DrawFrame(dc, cell.frame, kCellFrameWidth, kDarkBlue);
        CardGlyph(dc, Pictures(), card, cell.letterX, cell.letterY, cell.suitX - cell.letterX);
    }
}

void DataEntryScreen::RedrawEntry(DeviceContext& dc) const {
    const EntryView view = EntryViewOf(m_slots);
    for (const EntrySlotView& slot : view.slots) {
        const Box& in = slot.inside;
        // A QRect made from two points includes both corners, so the right and bottom edges of the
        // box are cleared too.
        dc.Painter().fillRect(QRect(QPoint(in.left, in.top), QPoint(in.right, in.bottom)),
                              kLightGrey);
        dc.SetTextColor(slot.red ? kRed : kBlack);
        // An empty slot ends here, because the rank letter and suit picture below need a real
        // card.
        if (!IsCard(slot.card)) {
            DrawPanel(dc, slot.wipe, kSlotWipeWidth, kLightGrey);
            continue;
        }
        dc.TextOut(slot.blankX, slot.textY, " ");
        dc.TextOut(slot.letterX, slot.textY, std::string(1, RankLetter(slot.card)));
        DrawPicture(dc, slot.suitX, slot.suitY, Pictures().SuitPictureOf(slot.card));
    }
    // This adds marks but never takes one away; a card that has left its slot needs its mark
    // painted out first, as Pick does.
    for (int card = 1; card <= kDeckSize; ++card) {
        if (view.marked[static_cast<std::size_t>(card)]) {
            DrawFrame(dc, EntryCardCellOf(card).mark, kMarkWidth, kGreen);
        }
    }
    dc.SetTextColor(view.message.valid ? kBlue : kRed);
    dc.TextOut(view.message.text);
}

void DataEntryScreen::Paint(DeviceContext& dc) const {
    PaintFixedParts(dc);
    RedrawEntry(dc);
}

void DataEntryScreen::LeftButtonDown(int x, int y) {
    if (!InClickArea(x, y)) return;
    // The position must be stored before the command goes out, since the command carries only its
    // id and Pick reads the position from here.
    m_pick = {x, y};
    SendToActiveScreen(cmEntryPick);
}

void DataEntryScreen::Pick() {
    const EntryPick pick = PickEntryCard(m_slots, m_pick.x, m_pick.y);
    // Whatever the click was, it is used up: a pick handed over again finds nothing pending.
    m_pick.x = kNoPick;
    ScreenDC screen(CanvasWidget());
    // The old mark is covered in the background grey before the redraw; otherwise the removed card
    // would still look chosen.
    if (pick.effect == EntryPickEffect::kRemoved) {
        DrawFrame(*screen, EntryCardCellOf(pick.card).mark, kMarkWidth, kLightGrey);
    }
    m_slots = pick.slots;
    RedrawEntry(*screen);
}

// Visibility is tested as well as the name: a box closed under WA_DeleteOnClose is deleted later,
// so it can still be a child for a moment after the user dismissed it.
QMessageBox* DataEntryScreen::SaveRefusal() const {
    auto* box = findChild<QMessageBox*>(kRefusalName, Qt::FindDirectChildrenOnly);
    return box && box->isVisible() ? box : nullptr;
}

void DataEntryScreen::RefuseSave(const std::string& reason) {
    std::string why = reason;
    // The reason becomes the start of a sentence, "disk full" turning into "Disk full". The cast
    // to unsigned char is needed because toupper is undefined for negative values, and an empty
    // reason has no first letter to change.
    if (!why.empty()) why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
    auto* box = new QMessageBox(
        QMessageBox::Warning, windowTitle(),
        QString::fromStdString("The draw of " + DateTextOf(m_picked, Shared().Record()) +
                               " was not saved."),
        QMessageBox::Ok, this);
    box->setObjectName(kRefusalName);
    box->setInformativeText(QString::fromStdString(
        why + ".\n\nThe record is unchanged and the five cards stay in their slots."));
    // Without this, each refused save would leave another hidden box behind as a child until the
    // screen itself goes.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Modal over this screen and the windows under it, without a loop of its own: the screen
    // stays open behind it with the slots as they were.
    box->open();
}

void DataEntryScreen::SaveAndExit() {
    AnalyzerState& state = Shared();
    // A save command is ignored when another screen is the current one, or while a refusal is
    // still showing, so boxes do not pile up.
    if (state.screenId != Row().number || SaveRefusal()) return;
    // An incomplete entry saves nothing, and says why beside the button.
    if (EntryInvalid(m_slots)) {
        TellFiveCardsNeeded();
        return;
    }
    // SaveEntry gets the writing step as a function; a failure comes back as text in `error`, and
    // empty text means the draw was stored.
    const auto store = [&state](int index, const Draw& draw) {
        return state.record->SaveDrawAt(index, draw);
    };
    // Taken before the save: storing a new draw makes the record grow, after which the same pick
    // could stand for another date.
    const std::string date = DateTextOf(m_picked, state.Record());
    const EntrySave save = SaveEntry(store, state.Record(), m_picked, m_slots);
    if (!save.error.empty()) {
        RefuseSave(save.error);
        return;
    }
    // The record has told the date selection, which found the draw again in the grown record.
    if (AnalyzerScreen* select = ParentScreen()) {
        QStringList names;
        // No IsCard test here, because EntryInvalid has already turned incomplete entries away.
        for (CardCode c : m_slots) names << QString::fromStdString(CardName(c));
        select->Announce("Saved " + QString::fromStdString(date) + ": " + names.join(", "));
    }
    Command(cmExitToDateSelection);
}

QString DataEntryScreen::FiveCardsNeeded() const {
    int chosen = 0;
    // With three slots filled the text ends "and 3 are chosen."; with one, "and 1 is chosen."
    for (CardCode c : m_slots) chosen += IsCard(c) ? 1 : 0;
    return QString("Not saved: a draw needs five cards, and %1 %2 chosen.")
        .arg(chosen)
        .arg(chosen == 1 ? "is" : "are");
}

void DataEntryScreen::TellFiveCardsNeeded() {
    const QString why = FiveCardsNeeded();
    if (QPushButton* save = Button(cmSaveAndExit)) {
        save->setAccessibleDescription(why);
        const QPoint beside(save->width() / 2, save->height() / 2);
        // The tip is placed from the middle of the button and given this screen's rectangle, both
        // in global coordinates.
        ShowToolTipWithin(*save, save->mapToGlobal(beside), why,
                          QRect(mapToGlobal(QPoint(0, 0)), size()));
    }
    Announce(why);
}

// False means the command was not handled here; cmExitToDateSelection is one that passes through
// this way.
bool DataEntryScreen::ScreenCommand(int id) {
    switch (id) {
        case cmEntryPick:
            Pick();
            return true;
        case cmSaveAndExit:
            SaveAndExit();
            return true;
        default:
            return false;
    }
}

std::vector<ScreenElement> DataEntryScreen::Elements() const {
    std::vector<ScreenElement> elements;
    for (int card = 1; card <= kDeckSize; ++card) {
        const EntryCardCell cell = EntryCardCellOf(card);
        const int slot = SlotOf(m_slots, card);
        const std::string where = slot ? "in slot " + std::to_string(slot) : "not in a slot";
        ScreenElement e;
        // The pick box is cut down to the click area because LeftButtonDown ignores anything
        // outside it; `pressAt` is then the centre of what is left.
        e.rect = RectOf(cell.pickBox).intersected(RectOf(kEntryClickArea));
        e.kind = ElementKind::kCard;
        e.toolTip = QString::fromStdString(CardName(card) + ": " + where);
        e.name = e.toolTip;
        e.checkable = true;
        e.checked = slot != 0;
        e.pressable = true;
        e.pressAt = e.rect.center();
        e.row = cell.row;
        e.column = cell.column;
        elements.push_back(std::move(e));
    }
    return elements;
}

// Writes the slots as they are now, saved or not, in the form of a record row. The index is the
// calendar's cursor for the pick, not the window row in `entryDraw`.
std::string DataEntryScreen::FiguresCsv() const {
    const int index = CalendarFor(DateScreen::kEntry, m_picked, Shared().Record()).calendarCursor;
    return RecordRowsHeader() + RecordRow(index, m_slots);
}

QString DataEntryScreen::StatusText() const {
    QStringList names;
    for (CardCode c : m_slots) {
        if (IsCard(c)) names << QString::fromStdString(CardName(c));
    }
    const QString cards = names.isEmpty() ? "no cards yet" : names.join(", ");
    // simplified() trims the text and reduces runs of blanks to one, so a message made only of
    // spaces becomes empty and the ". " before it is dropped.
    const QString message =
        QString::fromStdString(EntryViewOf(m_slots).message.text.text).simplified();
    return QString::fromStdString("Enter New Data for " + DateTextOf(m_picked, Shared().Record())) +
           ": " + cards + (message.isEmpty() ? QString() : ". " + message);
}

}  // namespace tarvex
