// A soak of the real window tree, offscreen: a seeded random run of events (every command number
// the windows know, inert ones too, sent to the front window and to windows behind it; button
// clicks; left clicks anywhere on the front screen; closes from the window system; help dialogs,
// which close again at once), with the program's rules checked after every event. A failure names
// the seed and the event, so that `soak_tests EVENTS SEED` replays it.
//
//   soak_tests [EVENTS [SEED]]   default 20000 events, seed 1
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/entry/entry_slots.h"
#include "core/history/draw_history.h"
#include "gui/entry/data_entry_screen.h"
#include "gui/program/screens.h"
#include "gui/shell/analyzer_screen.h"
#include "gui/shell/analyzer_state.h"
#include "gui/shell/main_window.h"
#include "gui/shell/pictures.h"
#include "temporary_data_home.h"

namespace tarvex {
namespace {

// Every command number of the program, and a few that are none.
std::vector<int> AllCommands() {
    std::vector<int> ids = {cmAbout, 0, 1, 999, 1011, 1012, 1014, 1018, 1027, 11114, 11119, 65535};
    const auto range = [&ids](int first, int last) {
        for (int id = first; id <= last; ++id) ids.push_back(id);
    };
    range(cmFirstPeriod, cmLastPeriod);
    range(cmHelpFrequencyAnalyzer, cmHelpRandomGenerator);
    range(cmHelpFrequencyChartSelect, cmHelpFrequencyChart);
    range(cmHelpEntrySelect, cmHelpDataEntry);
    range(cmHelpTrendGraphSelect, cmHelpTrendGraph);
    range(cmGoBack100, cmGoBack1000);
    range(cmGoForward100, cmGoForward1000);
    range(cmFirstTestedCard, cmLastTestedCard);
    range(cmPeriodButton208, cmPeriodButton12);
    range(cmOpenFrequencyAnalyzer, cmLastEnteredDraw);  // the openings, the buttons and steps
    range(cmRedrawCalendar, cmEntryPick);
    return ids;
}

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

int HandlesOf(AnalyzerScreen& window) {
    int held = 0;
    for (const Picture& p : window.Pictures().handles) held += p ? 1 : 0;
    return held;
}

class Soak {
public:
    Soak(unsigned seed) : m_random(seed) {}

    // The first broken rule, or an empty string.
    std::string Check(MainWindow& main) const {
        const AnalyzerState& state = main.Shared();
        std::vector<AnalyzerScreen*> screens;   // opened from the main window
        std::vector<AnalyzerScreen*> followOn;  // opened from a screen
        int handles = HandlesOf(main);
        for (AnalyzerScreen* s : main.findChildren<AnalyzerScreen*>()) {
            handles += HandlesOf(*s);
            if (!s->isVisible()) continue;
            (s->ParentScreen() == &main ? screens : followOn).push_back(s);
        }
        if (screens.size() > 1) return std::to_string(screens.size()) + " screens are open";
        if (followOn.size() > 1) return std::to_string(followOn.size()) + " follow-on screens";
        if (!followOn.empty() && (screens.empty() || followOn[0]->ParentScreen() != screens[0])) {
            return "a follow-on screen stands over no open screen";
        }
        const int front = !followOn.empty()  ? followOn[0]->Row().number
                          : !screens.empty() ? screens[0]->Row().number
                                             : kMainScreen;
        if (state.screenId != front) {
            return "ScreenId " + std::to_string(state.screenId) + " with screen " +
                   std::to_string(front) + " in front";
        }
        if (state.testedCard < 1 || state.testedCard > kDeckSize) {
            return "TestedCard " + std::to_string(state.testedCard);
        }
        if (state.period < 1 || state.period > kAllDrawsPeriod) {
            return "Period " + std::to_string(state.period);
        }
        const DrawRecord& record = state.Record();
        if (const std::string error = HistoryError(record.History()); !error.empty()) return error;
        const TwoYearWindow window = BuildTwoYearWindow(record.History());
        for (int row = 1; row <= kNewDrawRow; ++row) {
            if (window.Row(row) != record.WindowRow(row)) {
                return "window row " + std::to_string(row) + " differs from the history";
            }
        }
        if (LivePictureHandles() != handles) {
            return std::to_string(LivePictureHandles()) + " pictures loaded, the windows own " +
                   std::to_string(handles);
        }
        return {};
    }

    void Event(MainWindow& main) {
        std::vector<AnalyzerScreen*> windows = {&main};
        for (AnalyzerScreen* s : main.findChildren<AnalyzerScreen*>()) {
            if (s->isVisible()) windows.push_back(s);
        }
        AnalyzerScreen* front = windows.back();
        if (front->Row().number == kDataEntry && Pick(4) == 0) {
            EnterADraw(*front);
            return;
        }
        switch (Pick(10)) {
            case 0:
            case 1:
            case 2:
                Send(*front, PickCommand());
                break;
            case 3:  // a window behind the front one, as after it was dragged aside
                Send(*windows[Pick(static_cast<int>(windows.size()))], PickCommand());
                break;
            case 4:
            case 5: {
                const QList<QPushButton*> buttons =
                    front->CanvasWidget().findChildren<QPushButton*>();
                QPushButton* b = buttons.isEmpty() ? nullptr : buttons[Pick(buttons.size())];
                if (b && !(front == &main && b->objectName() == "button1010")) {
                    QTest::mouseClick(b, Qt::LeftButton);
                }
                break;
            }
            case 6:
            case 7:
            case 8:
                QTest::mouseClick(&front->CanvasWidget(), Qt::LeftButton, {},
                                  QPoint(Pick(640), Pick(440)));
                break;
            case 9:  // the window system's close, on a screen
                if (front != &main) front->close();
                break;
        }
    }

private:
    // Clicks cards of the entry grid until five are in the slots, then saves: the way a user
    // enters or corrects a draw.
    void EnterADraw(AnalyzerScreen& entry) {
        auto* screen = dynamic_cast<DataEntryScreen*>(&entry);
        for (int i = 0; i < 12 && screen && screen->Invalid(); ++i) {
            const EntryCardCell cell = EntryCardCellOf(1 + Pick(kDeckSize));
            const QPoint at((cell.pickBox.left + cell.pickBox.right) / 2,
                            (cell.pickBox.top + cell.pickBox.bottom) / 2);
            QTest::mouseClick(&entry.CanvasWidget(), Qt::LeftButton, {}, at);
        }
        QTest::mouseClick(entry.Button(cmSaveAndExit), Qt::LeftButton);
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    int PickCommand() { return m_commands[static_cast<std::size_t>(Pick(int(m_commands.size())))]; }
    static void Send(AnalyzerScreen& window, int command) {
        // "Exit Program" on the main window would end the run; every other window ignores it.
        if (command == cmExitProgram && window.ParentScreen() == nullptr) return;
        window.Command(command);
    }

    std::mt19937 m_random;
    std::vector<int> m_commands = AllCommands();
};

}  // namespace
}  // namespace tarvex

int main(int argc, char** argv) {
    using namespace tarvex;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The headless platform's notes (it cannot raise a window, ...) would bury the report.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg && type != QtWarningMsg) {
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        }
    });
    QApplication app(argc, argv);
    // Draws saved during the soak go to a store of its own, never the user's.
    const TemporaryDataHome dataHome;
    const long events = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;

    // Help dialogs and message boxes run modally; each is closed as soon as it shows.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    closer.start(0);

    InstallScreenTable(ProgramScreens());
    AnalyzerState shared;
    auto* main = new MainWindow(shared);
    main->show();
    Settle();
    Soak soak(seed);
    for (long event = 1; event <= events; ++event) {
        soak.Event(*main);
        Settle();
        if (const std::string broken = soak.Check(*main); !broken.empty()) {
            std::fprintf(stderr, "soak: seed %u, event %ld: %s\n", seed, event, broken.c_str());
            delete main;
            return 1;
        }
    }
    const int draws = shared.TotalDraws();
    delete main;
    std::printf("soak: %ld events, seed %u, every rule held; the record ends with %d draws\n",
                events, seed, draws);
    return 0;
}
