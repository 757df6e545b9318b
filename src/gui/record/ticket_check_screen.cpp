/*
 * Lets a user pick a ticket's cards on a grid and compares them with the draws of the chosen
 * period: how many draws matched each number of cards beside the number expected by chance, and a
 * paged list of the better matches. Figures() works this out anew at each call from the ticket,
 * the shared period and the record; painting, the elements, the status text and the CSV all read
 * it, so they agree. Code that changes the ticket, the period or the list's position must then
 * call Changed(), which puts the position back in range, sets the page buttons and refreshes the
 * screen.
 */
#include "gui/record/ticket_check_screen.h"

#include <algorithm>

#include "core/history/calendar.h"
#include "core/history/csv_line.h"
#include "gui/shell/colours.h"

namespace tarvex {

namespace {

// The grid is the data-entry screen's own, raised to the top of the screen.
constexpr int kGridShift = -100;
constexpr int kCellFrameWidth = 3;
constexpr int kMarkWidth = 4;

constexpr int kTitleX = 15, kTitleY = 8;
// Card i of the ticket starts at kTicketX + i * kTicketStep, so the third is at 140 + 2 * 34 =
// 208. The gap is the distance from a card's letter to its suit.
constexpr int kTicketX = 140, kTicketStep = 34, kTicketGap = 11;
constexpr int kMessageX = 15, kMessageY = 322;
constexpr int kPeriodX = 15, kPeriodY = 344;

constexpr int kColumnX[] = {366, 448, 530};  // matches, draws, expected
constexpr int kSummaryY = 8;
// Shared by the summary and the list of hits, so a change moves both.
constexpr int kLineHeight = 18;
// The whole period's total of matches against its exact law, under the table.
constexpr int kTotalY = kSummaryY + 7 * kLineHeight;
// The total starts at 8 + 7 * 18 = 134 and its line ends at 152, just above this rule.
constexpr int kRuleY = 160;
constexpr int kHitsTitleY = 166;
constexpr int kFirstHitY = 190;
// Also the length of a page. The eleventh line starts at 190 + 10 * 18 = 370 and ends at 388,
// clear of the buttons at 395; a twelfth would run into them.
constexpr int kShownHits = 11;
constexpr int kHitDateX = 362;
constexpr int kHitCardsX = 452, kHitCardStep = 27, kHitCardGap = 10;
constexpr int kHitMatchesX = 606;
constexpr int kDividerX = 352;

constexpr int kButtonY = 395;
constexpr int kButtonHeight = 40;
constexpr int kButtonWidth = 89;
constexpr int kFirstButtonX = 7;
// The two page buttons end at 163 + 22 = 185, above the first hit at 190. Newer ends at 542 + 44 =
// 586, two units before Older begins.
constexpr int kScrollY = 163, kScrollHeight = 22, kScrollWidth = 44;
constexpr int kNewerX = 542, kOlderX = 588;

// Entry i is the caption of period i + 1. The constructor reads one for each period, so the order
// and the number must follow the periods.
const char* const kPeriodCaptions[] = {"208 Draws", "104 Draws", "52 Draws",
                                       "26 Draws",  "12 Draws",  "Every Draw"};

// The ticket survives the closing of the screen and shows again when it reopens.
struct KeptTicket {
    EntrySlots slots{};
};

// The shift is negative, so this moves a box of the data-entry grid up by 100 and leaves its sides
// alone.
Box Shifted(Box b) { return {b.left, b.top + kGridShift, b.right, b.bottom + kGridShift}; }

// The inverse of Shifted: a click at y 50 is looked up at y 150 of the data-entry grid. If only
// one of the two changed, clicks would miss the cards drawn under them.
int CardAt(int x, int y) { return EntryCardAt(x, y - kGridShift); }

// The month is cut to three letters to fit the narrow date column of the list.
std::string ShortDateText(int index) {
    const CalendarDate d = DrawDate(index);
    return std::string(MonthNames[static_cast<std::size_t>(d.month)].substr(0, 3)) + " " +
           std::to_string(d.day) + ", " + std::to_string(d.year);
}

// Counts filled slots wherever they stand in the array.
int Picked(const EntrySlots& slots) {
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), IsCard));
}

}  // namespace

TicketCheckScreen::TicketCheckScreen(AnalyzerScreen& parent, const ScreenRow& row,
                                     AnalyzerState& state)
    : AnalyzerScreen(&parent, row, state), m_slots(state.keeps.Of<KeptTicket>().slots) {
    Pictures().LoadSuits(PictureScale());
    // The keyboard's order: the grid (the canvas), the list's pages, the periods, the exit.
    AddButton(cmNewerMatches, "Newer", kNewerX, kScrollY, kScrollWidth, kScrollHeight);
    AddButton(cmOlderMatches, "Older", kOlderX, kScrollY, kScrollWidth, kScrollHeight);
    // Ids count up from the first period button, so those command ids must be consecutive;
    // ScreenCommand turns them back into periods. The last button, for every draw, has an id of
    // its own.
    int id = cmPeriodButton208;
    for (int i = 0; i < kAllDrawsPeriod; ++i) {
        AddButton(i < kPeriods ? id++ : cmPeriodButtonAll, kPeriodCaptions[i],
                  kFirstButtonX + i * kButtonWidth, kButtonY, kButtonWidth, kButtonHeight);
    }
    AddButton(cmExit, "Exit", kFirstButtonX + kAllDrawsPeriod * kButtonWidth, kButtonY,
              kButtonWidth, kButtonHeight);
    // Back on a complete ticket, the cursor starts on its first card.
    if (IsCard(m_slots[kCardsPerDraw - 1])) CanvasWidget().SetCursor(m_slots[0] - 1);
    // Comes after the buttons are added, because it looks them up to enable or disable them.
    Changed();
}

// Everything with a vertical position has to move together, or the frame, the glyph and the click
// box of a card would part. The horizontal positions, the row and the column stay as they are.
EntryCardCell TicketCheckScreen::CellOf(int card) {
    EntryCardCell cell = EntryCardCellOf(card);
    cell.pickBox = Shifted(cell.pickBox);
    cell.frame = Shifted(cell.frame);
    cell.mark = Shifted(cell.mark);
    cell.letterY += kGridShift;
    cell.suitY += kGridShift;
    return cell;
}

// Without a complete ticket the result is empty, and the callers take draws == 0 as the sign to
// show no figures. The shared period is clamped for this use only and not written back: a 0 counts
// as period 1 here.
TicketCheck TicketCheckScreen::Figures() const {
    const Draw ticket = Ticket();
    if (!IsCard(ticket[0])) return {};
    return CheckTicket(Shared().Record().History().archive, ticket,
                       std::clamp(Shared().period, 1, kAllDrawsPeriod));
}

void TicketCheckScreen::PaintGrid(DeviceContext& dc) const {
    for (int card = 1; card <= kDeckSize; ++card) {
        const EntryCardCell cell = CellOf(card);
        DrawFrame(dc, cell.frame, kCellFrameWidth, kDarkBlue);
        // The last argument is the distance from letter to suit, taken from the cell so that the
        // glyph fits the data-entry layout.
        CardGlyph(dc, Pictures(), card, cell.letterX, cell.letterY, cell.suitX - cell.letterX);
        if (std::find(m_slots.begin(), m_slots.end(), card) != m_slots.end()) {
            DrawFrame(dc, cell.mark, kMarkWidth, kGreen);
        }
    }
    dc.SetTextColor(kDarkBlue);
    dc.TextOut(kTitleX, kTitleY, "Check a Ticket:");
    for (int i = 0; i < kCardsPerDraw; ++i) {
        const int card = m_slots[static_cast<std::size_t>(i)];
        const int x = kTicketX + i * kTicketStep;
        if (IsCard(card)) {
            CardGlyph(dc, Pictures(), card, x, kTitleY, kTicketGap);
        } else {
            dc.SetTextColor(kGrey);
            dc.TextOut(x, kTitleY, "-");
        }
    }
    const int picked = Picked(m_slots);
    if (picked < kCardsPerDraw) {
        dc.SetTextColor(kRed);
        const int missing = kCardsPerDraw - picked;
        // With nothing picked the word "more" is left out; with one card missing it reads "Pick 1
        // more card for the ticket."
        dc.TextOut(kMessageX, kMessageY,
                   "Pick " + std::to_string(missing) + (picked ? " more" : "") +
                       (missing == 1 ? " card" : " cards") + " for the ticket.");
    } else {
        dc.SetTextColor(kBlue);
        dc.TextOut(kMessageX, kMessageY, "The ticket is complete.");
    }
}

void TicketCheckScreen::PaintFigures(DeviceContext& dc) const {
    DrawLine(dc, kDividerX, 4, kDividerX, kButtonY - 4, PenStyle::Solid, 1, kDarkBlue);
    DrawLine(dc, kDividerX, kRuleY, 636, kRuleY, PenStyle::Solid, 1, kDarkBlue);
    dc.SetTextColor(kDarkBlue);
    dc.TextOut(kColumnX[0], kSummaryY, "Matches");
    dc.TextOut(kColumnX[1], kSummaryY, "Draws");
    dc.TextOut(kColumnX[2], kSummaryY, "By chance");
    const int period = std::clamp(Shared().period, 1, kAllDrawsPeriod);
    const TicketCheck check = Figures();
    // The caption names the size of the period even before the ticket is complete, so without
    // figures the draws are counted directly.
    const int draws =
        check.draws > 0
            ? check.draws
            : static_cast<int>(PeriodDraws(Shared().Record().History().archive, period).size());
    dc.SetTextColor(kDarkBlue);
    dc.TextOut(kPeriodX, kPeriodY, TicketPeriodText(period, draws));
    const bool complete = check.draws > 0;
    for (int m = 0; m <= kTicketCards; ++m) {
        const int y = kSummaryY + (m + 1) * kLineHeight;
        const SummaryLine& line = check.summary[static_cast<std::size_t>(m)];
        dc.SetTextColor(kBlack);
        dc.TextOut(kColumnX[0], y, std::to_string(m));
        // An incomplete ticket still gets the column of match numbers, with the other two columns
        // left blank.
        if (!complete) continue;
        // Dark red marks the rows whose draws also appear in the list below.
        dc.SetTextColor(m >= kListedMatches && line.draws > 0 ? kDarkRed : kBlack);
        dc.TextOut(kColumnX[1], y, std::to_string(line.draws));
        dc.SetTextColor(kDarkGreen);
        dc.TextOut(kColumnX[2], y, line.expected);
    }
    if (complete) {
        dc.SetTextColor(kDarkGreen);
        dc.TextOut(kColumnX[0], kTotalY, TicketTotalText(check.total));
    }

    dc.SetTextColor(kDarkBlue);
    // The number is that of the whole list, not of the page in view.
    dc.TextOut(kHitDateX, kHitsTitleY,
               complete ? "2 or more: " + std::to_string(check.hits.size()) : "2 or more:");
    const int count = static_cast<int>(check.hits.size());
    // The last page may be short: from hit 11 of 15, only the rows for hits 11 to 14 would be
    // drawn.
    for (int i = 0; i < kShownHits && m_firstHit + i < count; ++i) {
        const TicketHit& hit = check.hits[static_cast<std::size_t>(m_firstHit + i)];
        const int y = kFirstHitY + i * kLineHeight;
        dc.SetTextColor(kBlack);
        dc.TextOut(kHitDateX, y, ShortDateText(hit.index));
        for (int k = 0; k < kCardsPerDraw; ++k) {
            CardGlyph(dc, Pictures(), hit.draw[static_cast<std::size_t>(k)],
                      kHitCardsX + k * kHitCardStep, y, kHitCardGap);
        }
        dc.SetTextColor(kDarkRed);
        dc.TextOut(kHitMatchesX, y, std::to_string(hit.matches));
    }
}

void TicketCheckScreen::Paint(DeviceContext& dc) const {
    // A repaint does not erase: what a shorter text or a card taken out leaves is wiped first.
    dc.Painter().fillRect(QRect(0, 0, kCanvasWidth, kCanvasHeight), kLightGrey);
    DrawFrame(dc, kScreenOutline, kScreenOutlineWidth, kRed);
    PaintGrid(dc);
    PaintFigures(dc);
}

// Keeps the list's position valid after a change of ticket, period or record.
void TicketCheckScreen::Changed() {
    const TicketCheck check = Figures();
    const int count = static_cast<int>(check.hits.size());
    // The last page is kept full. With 15 hits the highest first hit is 15 - 11 = 4, so paging on
    // from 0 gives 11, cut to 4, and shows hits 4 to 14. With 11 hits or fewer it is 0.
    m_firstHit = std::clamp(m_firstHit, 0, std::max(0, count - kShownHits));
    if (QPushButton* b = Button(cmNewerMatches)) b->setEnabled(m_firstHit > 0);
    // With 15 hits Older is enabled at 0, since 11 < 15, and disabled at 4, since 4 + 11 = 15.
    if (QPushButton* b = Button(cmOlderMatches)) b->setEnabled(m_firstHit + kShownHits < count);
    RefreshScreen();
}

void TicketCheckScreen::ToggleCard(int card) {
    if (!IsCard(card)) return;
    const EntryPick pick = PickEntryCardCode(m_slots, card);
    // The cursor stands on the card picked last, by the mouse or the keyboard.
    CanvasWidget().SetCursor(card - 1);
    m_slots = pick.slots;
    // Another ticket has another list, so the old position means nothing in it.
    m_firstHit = 0;
    Changed();
}

// A click beside the cards is dropped before the focus moves, so it leaves keyboard and ticket as
// they were.
void TicketCheckScreen::LeftButtonDown(int x, int y) {
    const int card = CardAt(x, y);
    if (!IsCard(card)) return;
    // Gives the canvas the keyboard, so that the keys go on from the card just clicked.
    CanvasWidget().setFocus(Qt::MouseFocusReason);
    ToggleCard(card);
}

// The sum may fall below 0 or past the end; Changed() brings it back into range before the screen
// is refreshed.
void TicketCheckScreen::ScrollHits(int step) {
    m_firstHit += step * kShownHits;
    Changed();
}

// Returns true for a command dealt with here and false for the rest, such as the Exit button's.
bool TicketCheckScreen::ScreenCommand(int id) {
    switch (id) {
        case cmPeriodButtonAll:
            Shared().period = kAllDrawsPeriod;
            m_firstHit = 0;
            Changed();
            return true;
        case cmNewerMatches:
            ScrollHits(-1);
            return true;
        case cmOlderMatches:
            ScrollHits(1);
            return true;
        default:
            if (id >= cmPeriodButton208 && id <= cmPeriodButton12) {
                // Undoes the numbering of the constructor: the third button's id is
                // cmPeriodButton208 + 2, which gives period 3, "52 Draws".
                Shared().period = id - cmPeriodButton208 + 1;
                m_firstHit = 0;
                Changed();
                return true;
            }
            return false;
    }
}

// Cards in the options replace the ticket; without them the present ticket is kept.
void TicketCheckScreen::PrepareRender(const RenderOptions& options) {
    if (IsCard(options.cards[0])) {
        EntrySlots slots{};
        std::copy(options.cards.begin(), options.cards.end(), slots.begin());
        // Puts the cards in ascending order, whatever order the options gave them in.
        std::sort(slots.begin(), slots.end());
        m_slots = slots;
    }
    Changed();
}

// New or undone draws can lengthen or shorten the list. The position is kept where it still fits,
// not reset to the top.
void TicketCheckScreen::RecordChanged() { Changed(); }

// The canvas counts its cursor from 0 and cards count from 1; a negative cursor means none and
// becomes card 0.
int TicketCheckScreen::CursorCard() const {
    const int cursor = CanvasWidget().Cursor();
    return cursor < 0 ? 0 : cursor + 1;
}

// The cards come first and in order, so the element at index card - 1 is that card, the same
// numbering as the canvas cursor. The rows of the list follow.
std::vector<ScreenElement> TicketCheckScreen::Elements() const {
    const Box area = Shifted(kEntryClickArea);
    std::vector<ScreenElement> elements;
    for (int card = 1; card <= kDeckSize; ++card) {
        const EntryCardCell cell = CellOf(card);
        const bool in = std::find(m_slots.begin(), m_slots.end(), card) != m_slots.end();
        ScreenElement e;
        // Cut to the area that takes clicks, so that the press point, the centre of what remains,
        // lies inside it.
        e.rect = RectOf(cell.pickBox).intersected(RectOf(area));
        e.kind = ElementKind::kCard;
        e.toolTip = QString::fromStdString(CardName(card) +
                                           (in ? ": in the ticket" : ": not in the ticket"));
        e.name = e.toolTip;
        e.checkable = true;
        e.checked = in;
        e.pressable = true;
        e.pressAt = e.rect.center();
        e.row = cell.row;
        e.column = cell.column;
        elements.push_back(std::move(e));
    }
    // The draws of the list shown, each a row read with its date, its cards and its matches.
    const TicketCheck check = Figures();
    const int count = static_cast<int>(check.hits.size());
    // The same bounds as in PaintFigures, so the rows read out are the rows drawn.
    for (int i = 0; i < kShownHits && m_firstHit + i < count; ++i) {
        const TicketHit& hit = check.hits[static_cast<std::size_t>(m_firstHit + i)];
        std::string text = ShortDateText(hit.index) + ":";
        for (std::size_t k = 0; k < hit.draw.size(); ++k) {
            text += (k ? ", " : " ") + CardName(hit.draw[k]);
        }
        text += "; " + std::to_string(hit.matches) + " matches";
        ScreenElement e;
        e.rect = QRect(kHitDateX, kFirstHitY + i * kLineHeight, kCanvasWidth - kHitDateX - 4,
                       kLineHeight);
        e.kind = ElementKind::kRow;
        e.name = e.toolTip = QString::fromStdString(text);
        elements.push_back(std::move(e));
    }
    return elements;
}

QString TicketCheckScreen::StatusText() const {
    const TicketCheck check = Figures();
    const int count = static_cast<int>(check.hits.size());
    // What the canvas shows, for a screen reader: the ticket and its summary.
    std::string said = "Ticket: " + (check.draws ? ShortCardsText(Ticket()) : "incomplete");
    // For an incomplete ticket the text ends after that word, as there are no figures to read.
    if (check.draws) {
        said += ". " + TicketPeriodText(check.period, check.draws) + ":";
        for (const SummaryLine& line : check.summary) {
            said += " " + std::to_string(line.matches) + " matches " + std::to_string(line.draws) +
                    " draws, " + line.expected + " by chance;";
        }
        said += " all draws together " + TicketTotalText(check.total) + ";";
        said += " " + std::to_string(count) + " draws matched 2 or more.";
    }
    return QString::fromStdString(said);
}

// Holds the summary only, one line for each number of matches under a heading; the total and the
// listed draws are left out. Without figures the text is empty, with no heading either.
std::string TicketCheckScreen::FiguresCsv() const {
    const TicketCheck check = Figures();
    if (check.draws == 0) return {};
    std::string csv = CsvLine({"matches", "draws", "expected"});
    for (const SummaryLine& line : check.summary) {
        csv += CsvLine({std::to_string(line.matches), std::to_string(line.draws), line.expected});
    }
    return csv;
}

}  // namespace tarvex
