/*
 * Shows how often each card was drawn together with the tested card in the chosen period, as a
 * chart, as screen elements with tool tips, as a status line and as CSV. Each of these computes
 * its figures anew from the shared state's window, tested card and period, so nothing is cached
 * and they agree as long as that state is unchanged. A click stores a pick in m_pickX, and
 * TakePick turns it into the shared tested card, both at the click and before each later command.
 */
#include "gui/analyses/conjunction_screen.h"

#include <algorithm>

#include "core/analyses/chance.h"
#include "core/analyses/conjunction.h"
#include "core/history/card_columns.h"
#include "core/history/csv_line.h"
#include "gui/shell/colours.h"

namespace tarvex {

namespace {

constexpr int kExitX = 527;
constexpr int kExitY = 395;
constexpr int kExitWidth = 105;
constexpr int kExitHeight = 40;

constexpr int kHeaderGap = 12;  // from the tested card's letter to its suit picture

QString ToolTipOfCard(const ConjunctionFigures& f, int card, int period, int totalDraws) {
    const QString tested = QString::fromStdString(CardName(f.testedCard));
    if (card == f.testedCard) {
        // The chance is worked out from DrawsInPeriod, which takes the size of the record into
        // account, while the text quotes PeriodLength.
        const int draws = DrawsInPeriod(period, totalDraws);
        return QString("%1: the tested card, drawn in %2 of the last %3 draws\n%4")
            .arg(tested)
            .arg(f.drawn)
            .arg(PeriodLength(period))
            .arg(QString::fromStdString(
                ChanceInWords(CardChance(f.drawn, draws), "periods", kDeckSize)));
    }
    const int count = f.counts[static_cast<std::size_t>(card)];
    // The two-argument arg fills %1 and both places of %2 in one step; each later arg fills the
    // lowest number left, so their order must follow %3 to %6.
    return QString("%1: drawn with %2 in %3 of the last %4 draws (%2 was drawn in %5)\n%6")
        .arg(QString::fromStdString(CardName(card)), tested)
        .arg(count)
        .arg(PeriodLength(period))
        .arg(f.drawn)
        .arg(QString::fromStdString(
            ChanceInWords(CompanionChance(count, f.drawn), "periods", kDeckSize - 1)));
}

}  // namespace

ConjunctionAnalyzerScreen::ConjunctionAnalyzerScreen(AnalyzerScreen& parent, const ScreenRow& row,
                                                     AnalyzerState& state)
    : AnalyzerScreen(&parent, row, state) {
    Pictures().LoadSuits(PictureScale());
    AddPeriodButtons();
    AddButton(cmExit, "Exit", kExitX, kExitY, kExitWidth, kExitHeight);
}

void ConjunctionAnalyzerScreen::Paint(DeviceContext& dc) const {
    const AnalyzerState& state = Shared();
    const int period = state.WindowPeriod();
    const int card = state.testedCard;
    CardChartFrame(dc, Pictures(), card);

    // Computed before the first text is written, as the caption, the drawn count, the axis texts
    // and the bars come from this one result.
    const ConjunctionFigures f = Conjunction(state.Record().Window(), card, period);
    dc.SetTextColor(kDarkRed);
    dc.TextOut(f.caption);

    CardGlyph(dc, Pictures(), card, kConjunctionLetterX, kConjunctionHeaderY, kHeaderGap);
    dc.SetTextColor(kYellow);
    dc.TextOut(f.drawnText);
    dc.SetTextColor(kDarkMagenta);
    dc.TextOut(kConjunctionCardLabelX, kConjunctionHeaderY, "Card:");
    dc.TextOut(kConjunctionDrawnLabelX, kConjunctionHeaderY, "Drawn:");
    dc.TextOut(f.times);
    DrawBarChart(dc, f.drawing, {.labels = kDarkMagenta, .ticks = kDarkMagenta, .bars = kDarkBlue});
}

void ConjunctionAnalyzerScreen::LeftButtonDown(int x, int y) {
    // Stored before it is tested, so a click outside the columns clears a pending pick but leaves
    // the tested card as it was.
    m_pickX = ConjunctionPickTest(x, y);
    if (m_pickX == kNoPick) return;
    TakePick();
    // The tested card has changed, and with it the whole chart.
    RefreshScreen();
}

bool ConjunctionAnalyzerScreen::ScreenCommand(int) {
    // A pick stays pending until the next click: every command the screen handles meanwhile sees
    // the picked card as the tested one.
    TakePick();
    // False for every id: the screen only applies its pick here and claims no command as its own.
    return false;
}

void ConjunctionAnalyzerScreen::TakePick() {
    // 0 stands for no card, as when no pick is pending; the shared tested card is then kept.
    if (const int picked = CardOfConjunctionPick(m_pickX); picked != 0) {
        Shared().testedCard = picked;
    }
}

std::vector<ScreenElement> ConjunctionAnalyzerScreen::Elements() const {
    const AnalyzerState& state = Shared();
    const int period = state.WindowPeriod();
    const ConjunctionFigures f = Conjunction(state.Record().Window(), state.testedCard, period);
    std::vector<ScreenElement> elements;
    // Card codes start at 1 and index f.counts directly, so the loop must not start at 0.
    for (int card = 1; card <= kDeckSize; ++card) {
        // The columns a click picks from; a press clicks the middle of one.
        ScreenElement e;
        e.rect = CardColumnRect(card, kConjunctionPickTop, kConjunctionPickBottom);
        e.kind = ElementKind::kBar;
        e.toolTip = ToolTipOfCard(f, card, period, state.TotalDraws());
        e.name = NameStartingWith(QString::fromStdString(CardName(card)), e.toolTip);
        // Marks the tested card from the shared state, not from m_pickX, so it is also marked when
        // no click has been made.
        e.picked = card == state.testedCard;
        e.pressable = true;
        // A press at the centre lies within the pick band the rectangle is built from.
        e.pressAt = e.rect.center();
        elements.push_back(std::move(e));
    }
    return elements;
}

QString ConjunctionAnalyzerScreen::StatusText() const {
    const AnalyzerState& state = Shared();
    const ConjunctionFigures f =
        Conjunction(state.Record().Window(), state.testedCard, state.WindowPeriod());
    // simplified() trims the caption and folds its runs of white space into single spaces, so that
    // it reads as one status line.
    return QString("Tested card: %1, %2")
        .arg(QString::fromStdString(CardName(state.testedCard)),
             QString::fromStdString(f.caption.text).simplified());
}

std::string ConjunctionAnalyzerScreen::FiguresCsv() const {
    const AnalyzerState& state = Shared();
    const int tested = state.testedCard;
    const ConjunctionFigures f = Conjunction(state.Record().Window(), tested, state.WindowPeriod());
    std::string csv = CsvLine({"card", "name", "count"});
    for (int c = 1; c <= kDeckSize; ++c) {
        // The tested card's row carries its own number of draws; the other rows carry the draws
        // shared with it.
        const int count = c == tested ? f.drawn : f.counts[static_cast<std::size_t>(c)];
        csv += CsvLine({std::to_string(c), CardName(c), std::to_string(count)});
    }
    return csv;
}

}  // namespace tarvex
