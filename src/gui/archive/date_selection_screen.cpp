/*
 * Lets the user pick a draw on a calendar, by step buttons, menu commands, mouse, Page Up and Page
 * Down, or a typed date or draw number. The pick lives in the shared state, not in the screen: the
 * handlers write it through SetPicked and then send cmRedrawCalendar, which paints the calendar
 * from that state. The kind of screen decides the layout, the range of draws and which fields of
 * the pick are written. Handlers that change the pick in answer to the user first check that this
 * screen is the active one, because a follow-on screen reads the same pick.
 */
#include "gui/archive/date_selection_screen.h"

#include <QAccessible>
#include <QInputDialog>
#include <QRegularExpression>
#include <QShortcut>
#include <algorithm>
#include <optional>
#include <string>

#include "core/history/calendar.h"
#include "core/history/record_rows.h"
#include "gui/shell/colours.h"

namespace tarvex {

namespace {

struct ButtonPlace {
    int id;
    const char* caption;
    int x, y, width, height;
};

constexpr int kConfirmX = 318;
constexpr int kConfirmY = 310;
constexpr int kConfirmWidth = 310;
constexpr int kConfirmHeight = 60;
// Right below the confirm button: 310 + 60. Both columns of buttons end at y 430, here 370 + 60
// and for the third step row 390 + 40.
constexpr int kExitY = 370;

// The step buttons in the order they are created: the backward column, then the forward one.
constexpr int kStepWidth = 150;
constexpr int kStepHeight = 40;
constexpr int kBackX = 10;
constexpr int kAheadX = 160;
constexpr int kFirstStepY = 310;
constexpr int kSecondStepY = 350;
constexpr int kThirdStepY = 390;
constexpr ButtonPlace kBackSteps[] = {
    {cmOneDrawBack, "1 Draw Back", kBackX, kFirstStepY, kStepWidth, kStepHeight},
    {cmEightDrawsBack, "8 Draws Back", kBackX, kSecondStepY, kStepWidth, kStepHeight},
};
constexpr ButtonPlace kFirstEntered = {cmFirstEnteredDraw, "First Entered Draw", kBackX,
                                       kThirdStepY,        kStepWidth,           kStepHeight};
constexpr ButtonPlace kAheadSteps[] = {
    {cmOneDrawAhead, "1 Draw Ahead", kAheadX, kFirstStepY, kStepWidth, kStepHeight},
    {cmEightDrawsAhead, "8 Draws Ahead", kAheadX, kSecondStepY, kStepWidth, kStepHeight},
};
constexpr ButtonPlace kLastEnteredHalf = {cmLastEnteredDraw, "Last Entered Draw", kAheadX,
                                          kThirdStepY,       kStepWidth,          kStepHeight};
// The entry screen has no "First Entered Draw": its "Last Entered Draw" takes the whole row.
constexpr ButtonPlace kLastEnteredWide = {cmLastEnteredDraw, "Last Entered Draw", kBackX,
                                          kThirdStepY,       2 * kStepWidth,      kStepHeight};

constexpr int kFrameWidth = 3;
constexpr int kGridWidth = 2;
// A width-3 frame reaches two pixels into its box; inside that nothing of the frame is drawn.
constexpr int kFrameReach = 2;

// Ties a command to the step it stands for. The buttons and the larger jumps share the one table;
// a step command without an entry would be turned down by ScreenCommand.
struct StepCommand {
    int command;
    DateStep step;
};
constexpr StepCommand kStepCommands[] = {
    {cmOneDrawBack, DateStep::kOneBack},
    {cmOneDrawAhead, DateStep::kOneAhead},
    {cmEightDrawsBack, DateStep::kEightBack},
    {cmEightDrawsAhead, DateStep::kEightAhead},
    {cmFirstEnteredDraw, DateStep::kFirstEntered},
    {cmLastEnteredDraw, DateStep::kLastEntered},
    {cmGoBack100, DateStep::kBack100},
    {cmGoBack200, DateStep::kBack200},
    {cmGoBack500, DateStep::kBack500},
    {cmGoBack1000, DateStep::kBack1000},
    {cmGoForward100, DateStep::kAhead100},
    {cmGoForward200, DateStep::kAhead200},
    {cmGoForward500, DateStep::kAhead500},
    {cmGoForward1000, DateStep::kAhead1000},
};

// The step a button or menu item of the screen sends, or nothing for any other command.
std::optional<DateStep> StepOf(int id) {
    for (const StepCommand& s : kStepCommands) {
        if (s.command == id) return s.step;
    }
    return std::nullopt;
}

// The draw a text names: a draw number (its DrawIndex, as tarvex-cli writes it), or a date as
// "February 26, 1997", "Wednesday February 26, 1997" or "1997-02-26". Nothing for another text.
std::optional<CalendarDate> DateOfText(const QString& text) {
    // Compiled once and kept. Both patterns are anchored, so extra text before or after a date
    // makes it no date.
    static const QRegularExpression iso("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$");
    // The weekday is optional and not captured, so it is not compared with the date: "Monday
    // February 26, 1997" names the same day as the text without a weekday. The comma may be left
    // out as well.
    static const QRegularExpression words(
        "^(?:[a-z]+day\\s+)?([a-z]+)\\s+(\\d{1,2}),?\\s+(\\d{4})$",
        QRegularExpression::CaseInsensitiveOption);
    CalendarDate date;
    if (const QRegularExpressionMatch m = iso.match(text); m.hasMatch()) {
        // The form alone is checked, not the calendar: "1997-13-45" gives a date too, which then
        // matches no draw in GoTo.
        date.year = m.captured(1).toInt();
        date.month = m.captured(2).toInt();
        date.day = m.captured(3).toInt();
        return date;
    }
    if (const QRegularExpressionMatch m = words.match(text); m.hasMatch()) {
        // Names start at index 1, so that the index is the month's number. The full name must
        // match, whatever its case; "Feb" is not accepted.
        for (std::size_t month = 1; month < MonthNames.size(); ++month) {
            if (m.captured(1).compare(QString::fromUtf8(MonthNames[month].data(),
                                                        static_cast<int>(MonthNames[month].size())),
                                      Qt::CaseInsensitive) == 0) {
                date.month = static_cast<int>(month);
            }
        }
        // The month is still 0 when no name matched, which relies on a new CalendarDate starting
        // with month 0.
        if (date.month == 0) return std::nullopt;
        date.day = m.captured(2).toInt();
        date.year = m.captured(3).toInt();
        return date;
    }
    return std::nullopt;
}

QString CardList(const Draw& draw) {
    QStringList names;
    for (CardCode c : draw) {
        // Codes that are no card are skipped, so a draw without cards gives an empty text.
        // Elements and StatusText take that as the sign of the next draw.
        if (IsCard(c)) names << QString::fromStdString(CardName(c));
    }
    return names.join(", ");
}

}  // namespace

DateSelectionScreen::DateSelectionScreen(AnalyzerScreen& parent, const ScreenRow& row,
                                         AnalyzerState& state, DateScreen kind,
                                         const char* confirmCaption)
    : AnalyzerScreen(&parent, row, state), m_kind(kind) {
    Pictures().LoadSuits(PictureScale());
    AddButton(cmOpenFollowOn, confirmCaption, kConfirmX, kConfirmY, kConfirmWidth, kConfirmHeight);
    AddButton(cmExit, "Exit", kConfirmX, kExitY, kConfirmWidth, kConfirmHeight);
    const bool entry = kind == DateScreen::kEntry;
    for (const ButtonPlace& b : kBackSteps) AddButton(b.id, b.caption, b.x, b.y, b.width, b.height);
    if (!entry) {
        const ButtonPlace& b = kFirstEntered;
        AddButton(b.id, b.caption, b.x, b.y, b.width, b.height);
    }
    for (const ButtonPlace& b : kAheadSteps) {
        AddButton(b.id, b.caption, b.x, b.y, b.width, b.height);
    }
    const ButtonPlace& last = entry ? kLastEnteredWide : kLastEnteredHalf;
    AddButton(last.id, last.caption, last.x, last.y, last.width, last.height);

    // Goes through SetPicked, which reads m_kind; that is why the kind is set in the initializer
    // list. On the chart and graph screens this moves the calendar cursor but leaves the entry
    // fields as they are.
    SetPicked(OpenDateSelection(kind, Shared().TotalDraws()));
    // Ctrl+G asks for a date or a draw number and goes there.
    auto* go = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this);
    QObject::connect(go, &QShortcut::activated, this, [this] { AskWhereToGo(); });
}

PickedDraw DateSelectionScreen::Picked() const { return Shared().pickedDraw; }

// Copies just the fields that this kind of screen owns, so a caller can pass a whole PickedDraw
// without disturbing the others.
void DateSelectionScreen::SetPicked(const PickedDraw& picked) {
    AnalyzerState& state = Shared();
    state.pickedDraw.calendarCursor = picked.calendarCursor;
    // Only the entry screen works on window rows; the other two leave them to it.
    if (m_kind == DateScreen::kEntry) {
        state.pickedDraw.entryDraw = picked.entryDraw;
        state.pickedDraw.entryTotal = picked.entryTotal;
    }
}

bool DateSelectionScreen::ScreenCommand(int id) {
    if (id == cmRedrawCalendar) {
        RedrawCalendar();
        return true;
    }
    const std::optional<DateStep> step = StepOf(id);
    // Neither a redraw nor a step: the command is reported as not handled.
    if (!step) return false;
    // Behind its chart, graph or entry screen the pick stays as that screen reads it.
    if (Shared().screenId != Row().number) return true;
    // The state is written before the redraw is sent, because the redraw reads the pick from
    // there.
    SetPicked(StepPickedDraw(m_kind, Picked(), *step, Shared().TotalDraws()));
    SendToActiveScreen(cmRedrawCalendar);
    return true;
}

void DateSelectionScreen::PrepareRender(const RenderOptions& options) {
    const int total = Shared().TotalDraws();
    if (m_kind == DateScreen::kEntry) {
        // Window rows count from 1, so a smaller value means no row was asked for and the opening
        // pick stays. Rows beyond kNewDrawRow are held at that row.
        if (options.windowRow >= 1) {
            const int row = std::min(options.windowRow, kNewDrawRow);
            SetPicked(FollowRecord(m_kind, {DrawIndexOfWindowRow(total, row), row, total}, total));
        }
    } else if (options.drawIndex >= 0) {
        PickedDraw picked = Picked();
        // An index beyond the record ends at its last draw: with 1000 draws, 5000 becomes 999.
        picked.calendarCursor = std::min(options.drawIndex, total - 1);
        SetPicked(picked);
    }
    RedrawCalendar();
}

void DateSelectionScreen::RecordChanged() {
    // The entry pick carries a window row and the total it was worked out for, so it has to be
    // fitted to the new total. The other two screens keep just a cursor and need no fitting here.
    if (m_kind == DateScreen::kEntry)
        SetPicked(FollowRecord(m_kind, Picked(), Shared().TotalDraws()));
    RefreshScreen();
}

void DateSelectionScreen::Paint(DeviceContext& dc) const { PaintCalendarScreen(dc); }

// Lays down the parts that do not depend on the pick and leaves the rest to DrawCalendar, which
// also runs alone after a step or click.
void DateSelectionScreen::PaintCalendarScreen(DeviceContext& dc) const {
    const DateSelectionLayout layout = DateSelectionFixedParts(m_kind);
    const Box& outer = layout.outerFrame;
    DrawFrame(dc, outer, kFrameWidth, kRed);
    for (const Box& b : layout.panels) {
        DrawFrame(dc, b, kFrameWidth, kMagenta);
    }
    dc.SetTextColor(kDarkBlue);
    dc.TextOut(layout.title);
    dc.TextOut(layout.prompt);
    for (const Segment& s : layout.gridLines) {
        DrawLine(dc, s, PenStyle::Solid, kGridWidth, kBlue);
    }
    for (const Box& b : layout.cardBoxes) {
        DrawFrame(dc, b, kFrameWidth, kMagenta);
    }
    dc.SetTextColor(kYellow);
    for (const PlacedText& t : layout.weekdayLabels) dc.TextOut(t);
    DrawCalendar(dc);
}

// May run over an older calendar without a full paint, so each part it draws must cover its
// predecessor.
void DateSelectionScreen::DrawCalendar(DeviceContext& dc) const {
    const CalendarView view = CalendarFor(m_kind, Picked(), Shared().Record());

    dc.SetTextColor(kYellow);
    dc.TextOut(view.dateLine);
    dc.SetTextColor(kBlack);
    dc.TextOut(view.monthTitle);
    for (const CalendarCell& cell : view.cells) {
        // A light grey frame wipes out the frame of the day picked before.
        DrawFrame(dc, cell.frameLeft, cell.frameTop, cell.frameRight, cell.frameBottom, kFrameWidth,
                  cell.framed ? kRed : kLightGrey);
        dc.TextOut(cell.textX, cell.textY, cell.text);
    }

    // Each box is wiped inside before its card: a letter narrower than the one it replaces
    // would leave part of the older one beside it, and the next draw, which has no cards yet,
    // shows its boxes empty.
    const DateSelectionLayout layout = DateSelectionFixedParts(m_kind);
    // The view's cards and the layout's boxes run in parallel: card j belongs in box j.
    for (std::size_t j = 0; j < view.cards.size(); ++j) {
        const Box& b = layout.cardBoxes[j];
        // A QRect built from two points includes both corners. A box from 100 to 150 is filled
        // from 102 to 148, which leaves its frame untouched.
        dc.Painter().fillRect(QRect(QPoint(b.left + kFrameReach, b.top + kFrameReach),
                                    QPoint(b.right - kFrameReach, b.bottom - kFrameReach)),
                              kLightGrey);
        const DrawCardBox& card = view.cards[j];
        dc.SetTextColor(card.red ? kRed : kBlack);
        dc.TextOut(card.spaceX, card.spaceY, " ");
        // Code 0 stands for no card, as in a draw not yet entered; a space is written and no suit
        // is drawn.
        if (card.code == 0) {
            dc.TextOut(card.glyphX, card.glyphY, " ");
        } else {
            CardGlyph(dc, Pictures(), card.code, card.glyphX, card.glyphY, kDrawCardGap);
        }
    }
}

// Paints straight to the canvas, outside a paint event, from the pick as it stands in the shared
// state.
void DateSelectionScreen::RedrawCalendar() {
    ScreenDC dc(CanvasWidget());
    DrawCalendar(*dc);
}

void DateSelectionScreen::LeftButtonDown(int x, int y) {
    // Behind its chart, graph or entry screen the pick stays as that screen reads it.
    if (Shared().screenId != Row().number) return;
    const std::optional<PickedDraw> picked =
        PickAtCalendarPoint(m_kind, Picked(), Shared().Record(), x, y);
    // A click that hits nothing to pick gives no value, and neither the pick nor the picture
    // changes.
    if (!picked) return;
    SetPicked(*picked);
    SendToActiveScreen(cmRedrawCalendar);
}

void DateSelectionScreen::AskWhereToGo() {
    if (Shared().screenId != Row().number) return;
    auto* ask = new QInputDialog(this);
    ask->setObjectName("goToDraw");
    ask->setWindowTitle(windowTitle());
    ask->setLabelText("Go to the draw of a date (February 26, 1997) or a draw number:");
    // The dialog deletes itself when closed, so no pointer to it is kept.
    ask->setAttribute(Qt::WA_DeleteOnClose);
    // The signal comes when the dialog is accepted with a text, so cancelling leaves the pick
    // alone.
    QObject::connect(ask, &QInputDialog::textValueSelected, this,
                     [this](const QString& text) { GoTo(text); });
    // Returns at once, without waiting for the answer. Another screen may have become active by
    // the time a text arrives, which is why GoTo checks for that again.
    ask->open();
}

// Moves the pick to the draw that the text names and returns true. With another screen active, or
// a text that names no draw in range, the pick stays and the result is false.
bool DateSelectionScreen::GoTo(const QString& asked) {
    if (Shared().screenId != Row().number) return false;
    // Must be read before the pick moves, for FollowStatus to have the old text; it is built only
    // while an accessibility client is active.
    const QString before = QAccessible::isActive() ? StatusText() : QString();
    const QString text = asked.trimmed();
    const int total = Shared().TotalDraws();
    // The screen's range: the whole record, or on the entry screen its window rows 1..209.
    const bool entry = m_kind == DateScreen::kEntry;
    // The lower limit of 0 matters when the record is shorter than the window and row 1 would lie
    // before its first draw.
    const int first = entry ? std::max(0, DrawIndexOfWindowRow(total, 1)) : 0;
    const int last = entry ? DrawIndexOfWindowRow(total, kNewDrawRow) : total - 1;
    // Stays -1 when nothing matches. Since first is at least 0, the range check below then refuses
    // it along with numbers outside the range.
    int index = -1;
    bool number = false;
    // The whole text must be a number: "1997" is taken as a draw number, while "1997-02-26" fails
    // here and is tried as a date.
    const int asNumber = text.toInt(&number);
    if (number) {
        index = asNumber;
    } else if (const std::optional<CalendarDate> date = DateOfText(text)) {
        // Looks for the draw held on exactly that day, within the screen's range. A day between
        // two draws matches none and is not moved to the nearest one.
        for (int i = first; i <= last && index < 0; ++i) {
            const CalendarDate d = DrawDate(i);
            if (d.year == date->year && d.month == date->month && d.day == date->day) index = i;
        }
    }
    if (index < first || index > last) {
        Announce("No draw to go to: \"" + text + "\" is neither a draw number from " +
                 QString::number(first) + " to " + QString::number(last) + " nor the date of one.");
        return false;
    }
    if (entry) {
        // Window rows follow one another draw by draw, so the distance from row 0 is the row: the
        // draw of row 1 gives 1.
        const int row = index - DrawIndexOfWindowRow(total, 0);
        SetPicked(FollowRecord(m_kind, {index, row, total}, total));
    } else {
        PickedDraw picked = Picked();
        picked.calendarCursor = index;
        SetPicked(picked);
    }
    SendToActiveScreen(cmRedrawCalendar);
    CanvasWidget().SetCursor(CanvasWidget().Cursor());
    FollowStatus(before);
    return true;
}

// Other keys are left to the caller. Page Up and Page Down count as handled even when another
// screen is active and the pick must not move.
bool DateSelectionScreen::KeyOnCanvas(int key) {
    if (key != Qt::Key_PageUp && key != Qt::Key_PageDown) return false;
    if (Shared().screenId != Row().number) return true;
    // A month back or ahead: one draw at a time until the month changes, to the previous month's
    // last draw or the next month's first; at the ends of the range the pick stops where it can.
    const DateStep step = key == Qt::Key_PageUp ? DateStep::kOneBack : DateStep::kOneAhead;
    const DrawRecord& record = Shared().Record();
    const CalendarDate start = CalendarFor(m_kind, Picked(), record).date;
    for (;;) {
        const PickedDraw before = Picked();
        SetPicked(StepPickedDraw(m_kind, before, step, Shared().TotalDraws()));
        const PickedDraw after = Picked();
        // A step that changes nothing means the end of the range; without this test the loop would
        // never end there. The entry row is compared as well because it is part of the pick on the
        // entry screen.
        if (after.calendarCursor == before.calendarCursor && after.entryDraw == before.entryDraw) {
            break;
        }
        const CalendarDate now = CalendarFor(m_kind, after, record).date;
        if (now.month != start.month || now.year != start.year) break;
    }
    // One redraw after the loop, so the draws passed on the way are not painted.
    SendToActiveScreen(cmRedrawCalendar);
    return true;
}

std::vector<ScreenElement> DateSelectionScreen::Elements() const {
    const DrawRecord& record = Shared().Record();
    const CalendarView view = CalendarFor(m_kind, Picked(), record);
    std::vector<ScreenElement> elements;
    for (const CalendarCell& cell : view.cells) {
        // A negative index marks a cell without a draw, which gets no element.
        if (cell.drawIndex < 0) continue;
        const QString date = QString::fromStdString(DrawDateText(cell.drawIndex));
        // The entry screen's last day is the next draw, held in the window's new-draw row.
        const Draw& cards = m_kind == DateScreen::kEntry
                                ? record.WindowRow(record.RowOfArchiveIndex(cell.drawIndex))
                                : record.ArchiveDraw(cell.drawIndex);
        const QString list = CardList(cards);
        const Box b = CalendarCellBounds(cell.row, cell.column);
        ScreenElement e;
        e.rect = QRect(b.left, b.top, b.right - b.left, b.bottom - b.top);
        e.kind = ElementKind::kDay;
        e.toolTip =
            list.isEmpty() ? date + ": the next draw, no cards entered yet" : date + ": " + list;
        e.name = e.toolTip;
        e.picked = cell.framed;
        e.pressable = true;
        e.pressAt = e.rect.center();
        elements.push_back(std::move(e));
    }
    return elements;
}

// The three screens differ only in the kind and the confirm button's caption they pass on; the
// base class does the rest according to the kind.
ChartDateScreen::ChartDateScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state)
    : DateSelectionScreen(parent, row, state, DateScreen::kChartEnd, "View Chart") {}

EntryDateScreen::EntryDateScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state)
    : DateSelectionScreen(parent, row, state, DateScreen::kEntry, "Enter/Change Data") {}

GraphDateScreen::GraphDateScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state)
    : DateSelectionScreen(parent, row, state, DateScreen::kGraphStart, "View Graph") {}

QString DateSelectionScreen::StatusText() const {
    const DrawRecord& record = Shared().Record();
    const CalendarView view = CalendarFor(m_kind, Picked(), record);
    // Starts as an empty draw, so any place the view does not fill holds no card.
    Draw cards = kNoDraw;
    for (std::size_t j = 0; j < view.cards.size(); ++j) cards[j] = view.cards[j].code;
    const QString list = CardList(cards);
    const QString date = QString::fromStdString(view.selectedDateText);
    return list.isEmpty() ? date + ": the next draw, no cards entered yet" : date + ": " + list;
}

std::string DateSelectionScreen::FiguresCsv() const {
    const CalendarView view = CalendarFor(m_kind, Picked(), Shared().Record());
    Draw cards = kNoDraw;
    for (std::size_t j = 0; j < view.cards.size(); ++j) cards[j] = view.cards[j].code;
    // One row under the header, for the picked draw alone, with the cards as the calendar shows
    // them.
    return RecordRowsHeader() + RecordRow(view.calendarCursor, cards);
}

}  // namespace tarvex
