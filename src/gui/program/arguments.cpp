/*
 * Turns the words of the command line into a ProgramArguments and supplies the texts of --help and
 * --version. ParseProgramArguments first settles the empty line, a lone help and a lone version,
 * then collects the options as raw strings, and converts them only after the whole line has been
 * read. A UsageError thrown on the way, also from ParseCards, is caught there and comes back as a
 * one-line message, so an empty result means success.
 */
#include "gui/program/arguments.h"

#include <cstddef>

#include "core/history/command_line.h"
#include "core/history/draw_history.h"

namespace tarvex {

namespace {

constexpr const char* kUsage =
    "Usage: tarvex\n"
    "  or:  tarvex --render SCREEN FILE.png [--card C] [--period P] [--scale S] [--draw N] "
    "[--row K] [--cards L]\n"
    "  or:  tarvex --help\n"
    "  or:  tarvex --version\n"
    "Without arguments, starts the Tarvex analyser. With --render, paints screen SCREEN\n"
    "(0 the main window, 1..%d the screens) offscreen and writes its 640 by 440 client area to\n"
    "FILE.png, S times the size (1..8); it shows no window.\n"
    "\n"
    "Options:\n"
    "  --render SCREEN FILE.png  paint screen SCREEN, 0..%d, into FILE.png\n"
    "  --scale S    the size of the picture, 1..8 times 640 by 440 (default 1)\n"
    "  --card C     the tested card, 1..52 (default 1)\n"
    "  --period P   the period, 1..6 (default 1)\n"
    "  --draw N     the picked draw of a date-selection screen (5, 8, 11, 12), 0..newest\n"
    "  --row K      the picked row of screen 7 or 13, 1..209\n"
    "  --cards L    the five different cards of screen 10, or the ticket of screen 14, codes\n"
    "               1..52 with commas\n"
    "  -h, --help   this text\n"
    "  --version    the version of tarvex\n";

// Reads five codes separated by commas: each is held to 1..kDeckSize by itself, then DrawError
// judges the five together.
Draw ParseCards(const std::string& text) {
    Draw draw = kNoDraw;
    std::size_t at = 0;
    for (int i = 0; i < kCardsPerDraw; ++i) {
        const std::size_t comma = text.find(',', at);
        const bool last = i == kCardsPerDraw - 1;
        // The first four fields must end at a comma and the fifth must not. "1,2,3,4" fails at i =
        // 3, where no comma is left, and "1,2,3,4,5,6" fails at i = 4, where one still follows.
        if (last != (comma == std::string::npos)) {
            throw UsageError("--cards takes five card codes with commas, not " + Quoted(text));
        }
        const std::string field = text.substr(at, last ? std::string::npos : comma - at);
        draw[static_cast<std::size_t>(i)] =
            static_cast<CardCode>(ParseWholeNumber(field, "card", 1, kDeckSize));
        // After the fifth field comma is npos and this wraps to 0, but the loop ends there and
        // `at` is not read again.
        at = comma + 1;
    }
    if (const std::string error = DrawError(draw); !error.empty()) {
        throw UsageError("--cards " + Quoted(text) + ": " + error);
    }
    return draw;
}

}  // namespace

std::string ProgramUsage(int lastScreen) {
    std::string text(kUsage);
    const std::string last = std::to_string(lastScreen);
    // kUsage holds %d twice, and both become the same number. The number is plain digits, so
    // searching again from `at` cannot find a new %d in it.
    for (std::size_t at = text.find("%d"); at != std::string::npos; at = text.find("%d", at)) {
        text.replace(at, 2, last);
    }
    return text;
}

std::string ProgramUsage(int lastScreen, const std::vector<std::pair<int, std::string>>& screens) {
    std::string text = ProgramUsage(lastScreen);
    if (screens.empty()) return text;
    text += "\nScreens:\n";
    for (const auto& [number, caption] : screens) {
        std::string n = std::to_string(number);
        // Numbers of one and two digits end in the same column: 5 gets three spaces before it, 12
        // gets two.
        text += std::string(n.size() < 2 ? 3 : 2, ' ') + n + "  " + caption + "\n";
    }
    return text;
}

std::string ProgramVersion() { return "tarvex " TARVEX_VERSION "\n"; }

std::string ParseProgramArguments(const std::vector<std::string>& args, int lastScreen,
                                  ProgramArguments& out) {
    // On an error `out` may be left partly filled, with render already true, so a caller tests the
    // returned message before reading it.
    out = ProgramArguments{};
    if (args.empty()) return {};
    // Help and version count only as the sole argument; beside others they match no option below
    // and are refused as unexpected.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out.help = true;
        return {};
    }
    if (args.size() == 1 && args[0] == "--version") {
        out.version = true;
        return {};
    }
    // Every option but --render takes one value, given as `--card 5` or `--card=5`, at most once.
    struct Valued {
        const char* name;
        std::string* value;
        bool seen = false;
    };
    std::vector<std::string> render;
    std::string card, period, scale, draw, row, cards;
    Valued valued[] = {{"--card", &card}, {"--period", &period}, {"--scale", &scale},
                       {"--draw", &draw}, {"--row", &row},       {"--cards", &cards}};
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (arg == "--render") {
                if (!render.empty()) throw UsageError("--render given more than once");
                // i is below args.size(), so the subtraction cannot wrap. With three arguments and
                // i = 0, two follow and are enough.
                if (args.size() - i - 1 < 2) throw UsageError("--render takes SCREEN FILE.png");
                render = {args[i + 1], args[i + 2]};
                i += 2;
                continue;
            }
            // Only the first '=' splits: "--card=5" gives the name "--card" and the value "5".
            // Without one, equals is npos and the name is the whole argument.
            const std::size_t equals = arg.find('=');
            const std::string name = arg.substr(0, equals);
            Valued* option = nullptr;
            for (Valued& v : valued) {
                if (name == v.name) option = &v;
            }
            if (option == nullptr) throw UsageError("unexpected argument " + Quoted(arg));
            if (option->seen) throw UsageError(name + " given more than once");
            option->seen = true;
            if (equals != std::string::npos) {
                *option->value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                *option->value = args[++i];
            } else {
                throw UsageError(name + " takes a value");
            }
            // An empty string means "not given" in the conversions below, so "--card=" has to be
            // refused here or it would pass unnoticed.
            if (option->value->empty()) throw UsageError(name + " takes a value, not an empty one");
        }
        if (render.empty()) throw UsageError("the options go with --render SCREEN FILE.png");
        out.render = true;
        out.screen = ParseWholeNumber(render[0], "SCREEN", 0, lastScreen);
        out.file = render[1];
        if (out.file.empty()) throw UsageError("FILE.png is empty");
        // An option that was not given keeps its default from ProgramArguments, such as card 1 or
        // drawIndex -1.
        if (!card.empty()) out.card = ParseWholeNumber(card, "card", 1, kDeckSize);
        if (!period.empty()) out.period = ParseWholeNumber(period, "period", 1, kAllDrawsPeriod);
        if (!scale.empty()) out.scale = ParseWholeNumber(scale, "scale", 1, kLargestRenderScale);
        if (!draw.empty()) out.drawIndex = ParseWholeNumber(draw, "draw", 0, kMaxDraws - 1);
        if (!row.empty()) out.windowRow = ParseWholeNumber(row, "row", 1, kNewDrawRow);
        if (!cards.empty()) out.cards = ParseCards(cards);
    } catch (const UsageError& e) {
        return "tarvex: " + EscapeControls(e.what()) + " (try tarvex --help)";
    }
    return {};
}

}  // namespace tarvex
