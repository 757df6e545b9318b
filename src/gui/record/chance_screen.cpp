#include "gui/record/chance_screen.h"

#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

#include "core/analyses/chance.h"
#include "core/record/ticket_check.h"
#include "gui/shell/colours.h"

namespace tarvex {

namespace {

constexpr int kTitleX = 15, kTitleY = 8;
constexpr int kPeriodX = 15, kPeriodY = 30;
constexpr int kTableX = 12, kTableY = 56, kTableWidth = 616, kTableHeight = 330;

constexpr int kButtonY = 395;
constexpr int kButtonHeight = 40;
constexpr int kButtonWidth = 89;
constexpr int kFirstButtonX = 7;

const char* const kPeriodCaptions[] = {"208 Draws", "104 Draws", "52 Draws",
                                       "26 Draws",  "12 Draws",  "Every Draw"};
const char* const kColumns[] = {"Figure", "Value", "p", "What it says"};

}  // namespace

ChanceScreen::ChanceScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state)
    : AnalyzerScreen(&parent, row, state) {
    int id = cmPeriodButton208;
    for (int i = 0; i < kAllDrawsPeriod; ++i) {
        AddButton(i < kPeriods ? id++ : cmPeriodButtonAll, kPeriodCaptions[i],
                  kFirstButtonX + i * kButtonWidth, kButtonY, kButtonWidth, kButtonHeight);
    }
    AddButton(cmExit, "Exit", kFirstButtonX + kAllDrawsPeriod * kButtonWidth, kButtonY,
              kButtonWidth, kButtonHeight);

    m_table = new QTableWidget(0, static_cast<int>(std::size(kColumns)), &CanvasWidget());
    m_table->setObjectName("chanceTable");
    m_table->setAccessibleName("Figures against chance");
    m_table->setGeometry(kTableX, kTableY, kTableWidth, kTableHeight);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    QStringList headers;
    for (const char* c : kColumns) headers << c;
    m_table->setHorizontalHeaderLabels(headers);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // The table comes first in the order of the keyboard, then the buttons.
    m_table->setFocusPolicy(Qt::StrongFocus);
    m_table->setFocus();
    Fill();
}

void ChanceScreen::Fill() {
    // The randomness tests and the backtest of every rule fill one row each, for the period the
    // buttons chose; until they are wired the table stands empty.
    m_table->setRowCount(0);
}

void ChanceScreen::Paint(DeviceContext& dc) const {
    // A repaint does not erase: what a shorter text or a card taken out leaves is wiped first.
    dc.Painter().fillRect(QRect(0, 0, kCanvasWidth, kCanvasHeight), kLightGrey);
    DrawFrame(dc, kScreenOutline, kScreenOutlineWidth, kRed);
    dc.SetTextColor(kDarkBlue);
    dc.TextOut(kTitleX, kTitleY, "How Much Is Chance:");
    const int period = std::clamp(Shared().period, 1, kAllDrawsPeriod);
    const auto draws = PeriodDraws(Shared().Record().History().archive, period);
    dc.TextOut(kPeriodX, kPeriodY, TicketPeriodText(period, static_cast<int>(draws.size())));
}

void ChanceScreen::RecordChanged() {
    Fill();
    RefreshScreen();
}

bool ChanceScreen::ScreenCommand(int id) {
    if (id == cmPeriodButtonAll) {
        Shared().period = kAllDrawsPeriod;
    } else if (id >= cmPeriodButton208 && id <= cmPeriodButton12) {
        Shared().period = id - cmPeriodButton208 + 1;
    } else {
        return false;
    }
    Fill();
    RefreshScreen();
    return true;
}

QString ChanceScreen::StatusText() const {
    const int period = std::clamp(Shared().period, 1, kAllDrawsPeriod);
    const auto draws = PeriodDraws(Shared().Record().History().archive, period);
    return QString::fromStdString(TicketPeriodText(period, static_cast<int>(draws.size())));
}

}  // namespace tarvex
