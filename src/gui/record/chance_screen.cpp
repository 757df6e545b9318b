#include "gui/record/chance_screen.h"

#include <QHeaderView>
#include <QPromise>
#include <QTableWidget>
#include <QThreadPool>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/analyses/chance.h"
#include "core/record/ticket_check.h"
#include "gui/shell/colours.h"

namespace tarvex {

namespace {

constexpr int kTitleX = 15, kTitleY = 8;
constexpr int kPeriodX = 15, kPeriodY = 30;
constexpr int kWorkingX = 360;
constexpr int kTableX = 12, kTableY = 52, kTableWidth = 616, kTableHeight = 280;
constexpr int kRowHeight = 20;
constexpr int kNotesX = 15, kWindowY = 336, kReadingY = 354, kReadingY2 = 372;

constexpr int kButtonY = 395;
constexpr int kButtonHeight = 40;
constexpr int kButtonWidth = 89;
constexpr int kFirstButtonX = 7;

const char* const kPeriodCaptions[] = {"208 Draws", "104 Draws", "52 Draws",
                                       "26 Draws",  "12 Draws",  "Every Draw"};
// The randomness tests fill the first two columns, the rules the next three; both give p.
enum Column { kStatistic, kDf, kDraws, kHits, kExpected, kP, kColumns };
const char* const kColumnNames[kColumns] = {"Statistic", "df", "Draws", "Hits", "Expected", "p"};

constexpr const char* kWorkingText = "Working...";
constexpr const char* kReadingText =
    "How to read it: p is the chance of a figure this far out from luck alone. One low p";
constexpr const char* kReadingText2 =
    "among many is expected by chance: about 1 row in 20 falls below 0.05 on random draws.";

std::string RuleRowName(const std::string& rule) { return rule + " rule"; }

QTableWidgetItem* Cell(const std::string& text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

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

    m_table = new QTableWidget(0, kColumns, &CanvasWidget());
    m_table->setObjectName("chanceTable");
    m_table->setAccessibleName("Figures against chance");
    m_table->setGeometry(kTableX, kTableY, kTableWidth, kTableHeight);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QStringList headers;
    for (const char* c : kColumnNames) headers << c;
    m_table->setHorizontalHeaderLabels(headers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The rows are more than the table's height; the bar stands from the start, so that a
    // rendering, which lays nothing out later, draws the table as the window shows it.
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The table comes first in the order of the keyboard, then the buttons.
    m_table->setFocusPolicy(Qt::StrongFocus);
    m_table->setFocus();

    m_watcher = new QFutureWatcher<Answer>(this);
    connect(m_watcher, &QFutureWatcherBase::finished, this, &ChanceScreen::Arrived);
    Fill();
}

int ChanceScreen::Period() const { return std::clamp(Shared().period, 1, kAllDrawsPeriod); }

void ChanceScreen::Fill() {
    const int period = Period();
    const unsigned request = ++m_request;
    m_requestPeriod = period;
    // The worker reads a copy of its own: the record may change, and the window close, before it
    // is done. What it finds comes back through the watcher, which goes with the window.
    auto archive = std::make_shared<const std::vector<Draw>>(Shared().Record().History().archive);
    auto promise = std::make_shared<QPromise<Answer>>();
    QFuture<Answer> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, archive, period, request] {
        promise->addResult(Answer{request, FiguresAgainstChance(*archive, period)});
        promise->finish();
    });
    m_working = true;
    m_shown = ChanceFigures{};
    m_table->setRowCount(0);
    m_watcher->setFuture(future);
    Describe();
    RefreshScreen();
}

void ChanceScreen::Arrived() {
    const QFuture<Answer> future = m_watcher->future();
    if (future.resultCount() == 0) return;
    const Answer answer = future.result();
    if (answer.request != m_request || !m_working) return;  // an older request, or shown already
    Show(answer.figures);
}

void ChanceScreen::Show(const ChanceFigures& figures) {
    m_working = false;
    m_shown = figures;
    const int rows = static_cast<int>(figures.tests.size() + figures.rules.size());
    m_table->setRowCount(rows);
    QStringList names;
    int row = 0;
    for (const TestLine& t : figures.tests) {
        names << QString::fromStdString(t.test);
        m_table->setItem(row, kStatistic, Cell(t.statistic));
        m_table->setItem(row, kDf, Cell(t.df));
        m_table->setItem(row, kP, Cell(t.p));
        ++row;
    }
    for (const RuleLine& r : figures.rules) {
        names << QString::fromStdString(RuleRowName(r.rule));
        m_table->setItem(row, kDraws, Cell(std::to_string(r.draws)));
        m_table->setItem(row, kHits, Cell(std::to_string(r.hits)));
        m_table->setItem(row, kExpected, Cell(r.expected));
        m_table->setItem(row, kP, Cell(r.p));
        ++row;
    }
    m_table->setVerticalHeaderLabels(names);
    m_table->doItemsLayout();
    Describe();
    RefreshScreen();
}

void ChanceScreen::Describe() {
    // What the canvas shows beside the table, for a screen reader.
    const int period = Period();
    const auto draws = PeriodDraws(Shared().Record().History().archive, period);
    std::string said = TicketPeriodText(period, static_cast<int>(draws.size())) + ". ";
    if (m_working) {
        said += kWorkingText;
    } else {
        said += BacktestWindowText(m_shown.window) + " " + kReadingText + " " + kReadingText2;
    }
    CanvasWidget().setAccessibleDescription(QString::fromStdString(said));
}

void ChanceScreen::Paint(DeviceContext& dc) const {
    // A repaint does not erase: what a shorter text or a card taken out leaves is wiped first.
    dc.Painter().fillRect(QRect(0, 0, kCanvasWidth, kCanvasHeight), kLightGrey);
    DrawFrame(dc, kScreenOutline, kScreenOutlineWidth, kRed);
    dc.SetTextColor(kDarkBlue);
    dc.TextOut(kTitleX, kTitleY, "How Much Is Chance:");
    const int period = Period();
    const auto draws = PeriodDraws(Shared().Record().History().archive, period);
    dc.TextOut(kPeriodX, kPeriodY, TicketPeriodText(period, static_cast<int>(draws.size())));
    if (m_working) {
        dc.SetTextColor(kRed);
        dc.TextOut(kWorkingX, kPeriodY, kWorkingText);
        return;
    }
    dc.SetTextColor(kDarkBlue);
    dc.TextOut(kNotesX, kWindowY, BacktestWindowText(m_shown.window));
    dc.SetTextColor(kBlack);
    dc.TextOut(kNotesX, kReadingY, kReadingText);
    dc.TextOut(kNotesX, kReadingY2, kReadingText2);
}

void ChanceScreen::RecordChanged() { Fill(); }

void ChanceScreen::PrepareRender(const RenderOptions&) {
    // The figures asked for as the window opened are awaited, unless the period changed since:
    // asking again would work them out twice, the first still running beside the second.
    if (!m_working || m_requestPeriod != Period()) Fill();
    m_watcher->waitForFinished();
    Arrived();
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
    return true;
}

QString ChanceScreen::StatusText() const {
    const int period = Period();
    const auto draws = PeriodDraws(Shared().Record().History().archive, period);
    return QString::fromStdString(TicketPeriodText(period, static_cast<int>(draws.size())));
}

}  // namespace tarvex
