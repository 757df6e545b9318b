#include "gui/program/arguments.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "core/history/command_line.h"
#include "core/history/draw_history.h"

namespace tarvex {

namespace {

// %last is the highest screen number; %draw, %row and %cards the screens that read the option.
constexpr const char* kUsage =
    "Usage: tarvex\n"
    "  or:  tarvex --render SCREEN FILE.png [--card C] [--period P] [--scale S] [--draw N] "
    "[--row K] [--cards L]\n"
    "  or:  tarvex --help\n"
    "  or:  tarvex --version\n"
    "Without arguments, starts the Tarvex analyser. With --render, paints screen SCREEN\n"
    "(0 the main window, 1..%last the screens) offscreen and writes its 640 by 440 client area to\n"
    "FILE.png, S times the size (1..8); it shows no window.\n"
    "\n"
    "Options:\n"
    "  --render SCREEN FILE.png  paint screen SCREEN, 0..%last, into FILE.png\n"
    "  --scale S    the size of the picture, 1..8 times 640 by 440 (default 1)\n"
    "  --card C     the tested card, 1..52 (default 1)\n"
    "  --period P   the period, 1..6 (default 1)\n"
    "  --draw N     the picked draw of a date-selection screen (%draw), 0..newest\n"
    "  --row K      the picked row of screen %row, 1..209\n"
    "  --cards L    the five different cards of screen %cards, codes 1..52 with commas\n"
    "  -h, --help   this text\n"
    "  --version    the version of tarvex\n"
    "\n"
    "Screens:\n";

struct InputOption {
    RenderInput input;
    const char* mark;    // where the usage names its screens
    const char* option;  // beside a screen that reads it
};
constexpr InputOption kInputOptions[] = {
    {RenderInput::kDraw, "%draw", "--draw"},
    {RenderInput::kRow, "%row", "--row"},
    {RenderInput::kCards, "%cards", "--cards"},
};

void ReplaceAll(std::string& text, std::string_view mark, const std::string& by) {
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + by.size())) {
        text.replace(at, mark.size(), by);
    }
}

// "10", "7 or 13", "5, 8, 11, 12".
std::string NumberList(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) text += numbers.size() == 2 ? " or " : ", ";
        text += std::to_string(numbers[i]);
    }
    return text;
}

// The core's rule for five cards, in the program's own words.
Draw ParseRenderCards(const std::string& text) {
    try {
        return ParseCards(text);
    } catch (const CardsError& e) {
        switch (e.fault) {
            case CardsFault::kCount:
                throw UsageError("--cards takes five card codes with commas, not " + Quoted(text));
            case CardsFault::kRepeated:
                throw UsageError("--cards " + Quoted(text) + ": " + e.what());
            case CardsFault::kCard:
                break;
        }
        throw;
    }
}

}  // namespace

std::string ProgramUsage(std::span<const ScreenRow> screens) {
    std::string text(kUsage);
    int last = 0;
    for (const ScreenRow& row : screens) last = std::max(last, row.number);
    ReplaceAll(text, "%last", std::to_string(last));
    for (const InputOption& o : kInputOptions) {
        std::vector<int> numbers;
        for (const ScreenRow& row : screens) {
            if (row.renderInput == o.input) numbers.push_back(row.number);
        }
        ReplaceAll(text, o.mark, NumberList(numbers));
    }
    for (const ScreenRow& row : screens) {
        std::string line = std::to_string(row.number);
        line.insert(0, 4 - std::min<std::size_t>(line.size(), 2), ' ');
        line += "  ";
        line += row.caption;
        for (const InputOption& o : kInputOptions) {
            if (row.renderInput == o.input) line += std::string(" (") + o.option + ")";
        }
        text += line + "\n";
    }
    return text;
}

std::string ProgramVersion() { return "tarvex " TARVEX_VERSION "\n"; }

std::string ParseProgramArguments(const std::vector<std::string>& args, int lastScreen,
                                  ProgramArguments& out) {
    out = ProgramArguments{};
    if (args.empty()) return {};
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
                if (args.size() - i - 1 < 2) throw UsageError("--render takes SCREEN FILE.png");
                render = {args[i + 1], args[i + 2]};
                i += 2;
                continue;
            }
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
            if (option->value->empty()) throw UsageError(name + " takes a value, not an empty one");
        }
        if (render.empty()) throw UsageError("the options go with --render SCREEN FILE.png");
        out.render = true;
        out.screen = ParseWholeNumber(render[0], "SCREEN", 0, lastScreen);
        out.file = render[1];
        if (out.file.empty()) throw UsageError("FILE.png is empty");
        if (!card.empty()) out.card = ParseWholeNumber(card, "card", 1, kDeckSize);
        if (!period.empty()) out.period = ParseWholeNumber(period, "period", 1, kAllDrawsPeriod);
        if (!scale.empty()) out.scale = ParseWholeNumber(scale, "scale", 1, kLargestRenderScale);
        if (!draw.empty()) out.drawIndex = ParseWholeNumber(draw, "draw", 0, kMaxDraws - 1);
        if (!row.empty()) out.windowRow = ParseWholeNumber(row, "row", 1, kNewDrawRow);
        if (!cards.empty()) out.cards = ParseRenderCards(cards);
    } catch (const UsageError& e) {
        return "tarvex: " + EscapeControls(e.what()) + " (try tarvex --help)";
    }
    return {};
}

}  // namespace tarvex
