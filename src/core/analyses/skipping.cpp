#include "core/analyses/skipping.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/history/draw_history.h"

namespace tarvex {

namespace {

constexpr const char* kTitles[kAllDrawsPeriod] = {
    "  Past 2 Years - 208 draws        ", "     Past Year - 104 draws          ",
    "  Past 6 Months - 52 draws        ", "  Past 3 Months - 26 draws        ",
    "  Past 6 Weeks - 12 draws         ", "  Draws since January 2, 1993",
};

constexpr int kHeaderY = 7;
constexpr int kCardX = 588;
constexpr int kSuitGap = 12;
constexpr int kSuitDrop = 3;
constexpr int kDrawCountX = 200;
constexpr int kTitleX = 240;
constexpr int kTitleWipeBlanks = 10;

constexpr int kCountWidth = 3;
// The wipe is one character wider than a three-digit count (25 pixels), so that a count of four
// digits (a card drawn a thousand times in a row) is cleared whole when a smaller one replaces it;
// it still stops short of the column line at 32 pixels. It starts at the top of the text: the
// program's font puts the tops of its digits two pixels below it, and a wipe that began lower left
// a line of the old count standing when the cell became blank.
constexpr int kWipeLeftInset = 0;
constexpr int kWipeRightInset = 30;
constexpr int kWipeTopDrop = 0;
constexpr int kWipeBottomDrop = 13;

constexpr int kHeadingX = 156;
constexpr int kHeadingY = 40;
constexpr int kLabelX = 111;
constexpr int kPitchX = 40;
constexpr int kPitchY = 30;
constexpr int kGridLeft = 102;
constexpr int kGridRight = 536;
constexpr int kGridTop = 36;
constexpr int kGridBottom = 360;
constexpr int kFirstRowLineY = 63;      // the line above row 10 stands at 63 + 30
constexpr int kFirstColumnLineX = 139;  // the line left of column 1 stands at 139 + 40

// The thick border: the top, the foot of the heading row, the bottom, the left side, the right
// side of the label column, and the right side.
constexpr ChartLine kBorder[] = {{98, 32, 539, 32}, {98, 62, 539, 62},   {98, 363, 539, 363},
                                 {98, 35, 98, 363}, {138, 35, 138, 363}, {539, 35, 539, 363}};

}  // namespace

GapCounts SkippingGaps(std::span<const Draw> archive, int testedCard, int period) {
    GapCounts counts{};
    const int last = static_cast<int>(archive.size()) - 1;
    const int first = period == kAllDrawsPeriod ? 0 : last - PeriodLength(period) + 1;
    // prev is the entry after the card's previous draw, as if it had been drawn just before the
    // first draw. Before the period only the card's last draw there matters: looking back for it
    // keeps a short period short on a long record.
    int prev = 0;
    const int start = std::max(first, 0);
    for (int i = start - 1; i >= 0; --i) {
        if (DrawHas(archive[static_cast<std::size_t>(i)], testedCard)) {
            prev = i + 1;
            break;
        }
    }
    // The draws lie one after the other, five codes each, so the card's draws are found by
    // searching the codes as bytes; a draw holds a card at most once.
    static_assert(sizeof(Draw) == kCardsPerDraw);
    const auto* codes = reinterpret_cast<const unsigned char*>(archive.data());
    const unsigned char* end = codes + archive.size() * sizeof(Draw);
    const unsigned char* next = codes + static_cast<std::size_t>(start) * sizeof(Draw);
    while (next < end) {
        const auto* found = static_cast<const unsigned char*>(
            std::memchr(next, testedCard, static_cast<std::size_t>(end - next)));
        if (found == nullptr) break;
        const int i = static_cast<int>(static_cast<std::size_t>(found - codes) / sizeof(Draw));
        ++counts[static_cast<std::size_t>(std::min(i - prev, kLongGapCell))];
        prev = i + 1;
        next = codes + static_cast<std::size_t>(prev) * sizeof(Draw);
    }
    // The draws since the card was last drawn, counted in every period.
    if (prev <= last) ++counts[static_cast<std::size_t>(std::min(last + 1 - prev, kLongGapCell))];
    return counts;
}

SkippingFigures SkippingTable(std::span<const Draw> archive, int testedCard, int period) {
    SkippingFigures f;
    f.testedCard = testedCard;
    f.period = period;
    f.counts = SkippingGaps(archive, testedCard, period);

    f.cardLetter = {kCardX, kHeaderY, LetterAndBlank(testedCard)};
    f.suitX = kCardX + kSuitGap;
    f.suitY = kHeaderY + kSuitDrop;
    for (int r = 0; r < kSkipTableSide; ++r) {
        for (int c = 0; c < kSkipTableSide; ++c) {
            const int gap = kSkipTableSide * r + c;
            SkipCell& cell = f.cells[static_cast<std::size_t>(gap)];
            const int x = SkipCellTextX(c);
            const int y = SkipCellTextY(r);
            cell.gap = gap;
            cell.count = f.counts[static_cast<std::size_t>(gap)];
            cell.wipe = {x + kWipeLeftInset, y + kWipeTopDrop, x + kWipeRightInset,
                         y + kWipeBottomDrop};
            cell.text = {x, y, cell.count > 0 ? PaddedNumber(cell.count, kCountWidth) : ""};
        }
    }

    f.titleWipe = {kDrawCountX, kHeaderY, std::string(kTitleWipeBlanks, ' ')};
    f.title = {kTitleX, kHeaderY, kTitles[period - 1]};
    f.showsDrawCount = period == kAllDrawsPeriod;
    if (f.showsDrawCount) {
        f.drawCount = {kDrawCountX, kHeaderY, std::to_string(archive.size())};
    }

    for (int i = 0; i < kSkipTableSide; ++i) {
        f.columnHeadings.push_back({kHeadingX + kPitchX * i, kHeadingY, std::to_string(i)});
        if (i == 0) continue;  // the first row has no label
        f.rowLabels.push_back({kLabelX, SkipCellTextY(i), std::to_string(kSkipTableSide * i)});
        const int y = kFirstRowLineY + kPitchY * i;
        f.gridLines.push_back({kGridLeft, y, kGridRight, y});
        const int x = kFirstColumnLineX + kPitchX * i;
        f.gridLines.push_back({x, kGridTop, x, kGridBottom});
    }
    f.borderLines.assign(std::begin(kBorder), std::end(kBorder));
    return f;
}

}  // namespace tarvex
