/*
 * Turns the text of menu and dialog descriptions into definitions, and answers two questions about
 * parsed menus. The text is first cut into numbered statements of tokens, and a parser for menus
 * or for dialogs then walks the statements in order, checking each against its expected shape
 * through a small token reader. Functions on this path report a fault as an error string, where
 * empty means success, and the first fault ends the work. A result therefore holds either
 * definitions or an error, not both. The lookups at the end walk the nested popups of menus
 * already built.
 */
#include "gui/shell/resource_text.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

namespace tarvex {

namespace {

// --- the line format shared by both files ---------------------------------------------------

struct Token {
    // For a quoted token this is the text between the quotes, which may be empty.
    std::string text;
    bool quoted = false;
};

struct Line {
    int number = 0;
    std::vector<Token> tokens;
};

// Splits one line into words and quoted strings; nullopt (with `error` set) for an open quote.
std::optional<std::vector<Token>> Tokenize(std::string_view line, std::string& error) {
    // A bare word also ends at a quote, so right"File" gives the two tokens right and "File".
    // Inside quotes there is no escape character: the next quote closes the string, and a caption
    // cannot contain one.
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
        } else if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "a quote is not closed";
                return std::nullopt;
            }
            tokens.push_back({std::string(line.substr(i + 1, close - i - 1)), true});
            // Stepping past the closing quote keeps it from being taken as the opening of another
            // string.
            i = close + 1;
        } else {
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' &&
                   line[end] != '\r' && line[end] != '"') {
                ++end;
            }
            tokens.push_back({std::string(line.substr(i, end - i)), false});
            i = end;
        }
    }
    return tokens;
}

// The statements of a text, comment and blank lines left out.
std::vector<Line> Statements(std::string_view text, std::string& error) {
    std::vector<Line> lines;
    int number = 0;
    while (!text.empty() && error.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        // A last line without a newline leaves an empty view, which ends the loop. "a\nb" gives
        // "a" with "b" remaining, then "b" with nothing remaining.
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        // Counted before blank and comment lines are skipped, so that error messages give the
        // line's place in the text.
        ++number;
        // The same three characters separate tokens in Tokenize, so a line that passes this test
        // yields at least one token. The parsers rely on that when they take the front token as
        // keyword. A # further along a line is ordinary text.
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') continue;
        std::string tokenError;
        auto tokens = Tokenize(line, tokenError);
        if (!tokens) {
            error = "line " + std::to_string(number) + ": " + tokenError;
            break;
        }
        lines.push_back({number, std::move(*tokens)});
    }
    return lines;
}

// Reads the statement's tokens one by one against the shape it must have.
class Reader {
public:
    // Keeps a reference only, so the line must outlive the reader.
    explicit Reader(const Line& line) : m_line(line) {}

    // Moves on only when it succeeds; on failure both `out` and the position stay as they were.
    // The quoting must match as well, so a name written in quotes is refused here.
    bool Word(std::string& out) {
        if (!Next(false)) return false;
        out = m_line.tokens[m_at++].text;
        return true;
    }
    bool Quoted(std::string& out) {
        if (!Next(true)) return false;
        out = m_line.tokens[m_at++].text;
        return true;
    }
    bool Number(int& out) {
        if (!Next(false)) return false;
        const std::string& t = m_line.tokens[m_at].text;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        // The whole token must be a number in the range of int: "12x" stops short of the end and
        // is refused, as is "+5", while "-5" is read.
        if (ec != std::errc() || end != t.data() + t.size()) return false;
        ++m_at;
        return true;
    }
    bool Box(DialogBox& box) {
        // Reads four numbers in the order x, y, width, height. The position may be negative, the
        // size may be zero but not less.
        return Number(box.x) && Number(box.y) && Number(box.width) && Number(box.height) &&
               box.width >= 0 && box.height >= 0;
    }
    // True when the next token is the bare word `word`, which is then taken.
    bool Optional(std::string_view word) {
        // A quoted token does not match, so popup "right" is a popup with the caption right, not
        // one placed at the right end.
        if (m_at < m_line.tokens.size() && !m_line.tokens[m_at].quoted &&
            m_line.tokens[m_at].text == word) {
            ++m_at;
            return true;
        }
        return false;
    }
    bool AtEnd() const { return m_at == m_line.tokens.size(); }

private:
    bool Next(bool quoted) const {
        return m_at < m_line.tokens.size() && m_line.tokens[m_at].quoted == quoted;
    }
    const Line& m_line;
    std::size_t m_at = 1;  // past the keyword
};

std::string LineError(int number, const std::string& message) {
    return "line " + std::to_string(number) + ": " + message;
}

// --- menus ------------------------------------------------------------------------------------

std::string Opens(const std::string& dialog) {
    return dialog.empty() ? std::string("no dialog") : "'" + dialog + "'";
}

// Calls `visit` with every item under `entries`, depth first, in menu order.
template <class Visit>
void ForEachItem(const std::vector<MenuEntry>& entries, Visit& visit) {
    // Popups themselves are not handed to the visitor, only the items in them. The visitor is
    // taken by non-const reference, which is why callers pass a named lambda.
    for (const MenuEntry& entry : entries) {
        if (entry.popup) {
            ForEachItem(entry.entries, visit);
        } else {
            visit(entry);
        }
    }
}

std::string ParseMenuLines(const std::vector<Line>& lines, std::vector<MenuDefinition>& menus) {
    std::map<std::string, std::vector<MenuEntry>, std::less<>> parts;
    std::vector<MenuEntry> block;  // the entries of the open menu or part
    std::string blockName;
    bool blockIsMenu = false;
    bool open = false;
    int openedAt = 0;
    // Each pointer leads into the entries vector of its parent. It stays valid because new entries
    // go only to the innermost open popup, so no parent vector grows while a popup within it is
    // open.
    std::vector<std::vector<MenuEntry>*> popups;  // the open popups, innermost last
    std::map<int, std::string> dialogOf;          // every item's dialog so far, by command

    for (const Line& line : lines) {
        const std::string& keyword = line.tokens.front().text;
        Reader r(line);
        std::vector<MenuEntry>& here = popups.empty() ? block : *popups.back();
        const bool atBar = open && blockIsMenu && popups.empty();
        if (keyword == "menu" || keyword == "part") {
            // Tested before the name is read, since reading would overwrite the name of the block
            // still open.
            if (open) return LineError(line.number, "'" + blockName + "' has no end");
            if (!r.Word(blockName) || !r.AtEnd()) {
                return LineError(line.number, "expected: " + keyword + " NAME");
            }
            blockIsMenu = keyword == "menu";
            // Menus and parts are looked up separately, so a menu and a part may share a name.
            const bool taken =
                blockIsMenu
                    ? std::any_of(menus.begin(), menus.end(),
                                  [&](const MenuDefinition& m) { return m.name == blockName; })
                    : parts.count(blockName) > 0;
            if (taken) return LineError(line.number, "'" + blockName + "' is declared twice");
            open = true;
            openedAt = line.number;
            // The vector was moved from when the previous block ended; clearing it gives the new
            // block a known empty start.
            block.clear();
        } else if (!open) {
            return LineError(line.number, "'" + keyword + "' outside a menu or part");
        } else if (keyword == "popup") {
            MenuEntry popup;
            popup.popup = true;
            popup.rightEnd = r.Optional("right");
            if (!r.Quoted(popup.caption) || !r.AtEnd()) {
                return LineError(line.number, "expected: popup [right] \"Caption\"");
            }
            if (popup.rightEnd && !atBar) {
                return LineError(line.number, "only a popup of a menu bar stands at its right end");
            }
            here.push_back(std::move(popup));
            // Taken after the push, so it points at the stored popup and not at the local one that
            // was moved away.
            popups.push_back(&here.back().entries);
        } else if (keyword == "item") {
            MenuEntry item;
            // The word dialog may be absent, but once it is there a name must follow: item 5
            // "Help" dialog is refused.
            if (!r.Number(item.command) || !r.Quoted(item.caption) || item.command <= 0 ||
                (r.Optional("dialog") && !r.Word(item.dialog)) || !r.AtEnd()) {
                return LineError(line.number, "expected: item COMMAND \"Caption\" [dialog NAME]");
            }
            if (atBar) return LineError(line.number, "an item of a menu bar must be in a popup");
            // One command does one thing wherever it stands, so that the dialog of a command
            // is the same from every menu.
            const auto [seen, fresh] = dialogOf.try_emplace(item.command, item.dialog);
            // An item without a dialog is recorded too. After item 5 "A", a later item 5 "B"
            // dialog x fails with "command 5 opens no dialog elsewhere".
            if (!fresh && seen->second != item.dialog) {
                return LineError(line.number, "command " + std::to_string(item.command) +
                                                  " opens " + Opens(seen->second) + " elsewhere");
            }
            here.push_back(std::move(item));
        } else if (keyword == "include") {
            std::string name;
            if (!r.Word(name) || !r.AtEnd()) {
                return LineError(line.number, "expected: include NAME");
            }
            // A part enters the map only at its end statement, so it cannot include itself and
            // inclusion cannot run in a circle.
            const auto part = parts.find(name);
            if (part == parts.end()) {
                return LineError(line.number, "no part '" + name + "' is declared before");
            }
            if (atBar && std::any_of(part->second.begin(), part->second.end(),
                                     [](const MenuEntry& e) { return !e.popup; })) {
                return LineError(line.number, "an item of a menu bar must be in a popup");
            }
            // The entries are copied, so one part can be included in several places.
            here.insert(here.end(), part->second.begin(), part->second.end());
        } else if (keyword == "end") {
            if (!r.AtEnd()) return LineError(line.number, "expected: end");
            // An end closes the innermost popup first, and the menu or part only when no popup is
            // open. The popup's entries already stand in their parent, so only the pointer is
            // dropped.
            if (!popups.empty()) {
                popups.pop_back();
            } else if (blockIsMenu) {
                menus.push_back({blockName, std::move(block)});
                open = false;
            } else {
                parts[blockName] = std::move(block);
                open = false;
            }
        } else {
            return LineError(line.number, "unknown statement '" + keyword + "'");
        }
    }
    // An unclosed popup also ends up here, because it uses up the end meant for its block. The
    // message then names the block and the line that opened it.
    if (open) return LineError(openedAt, "'" + blockName + "' has no end");
    return {};
}

// --- dialogs ----------------------------------------------------------------------------------

std::string ParseDialogLines(const std::vector<Line>& lines,
                             std::vector<DialogDefinition>& dialogs) {
    std::optional<DialogDefinition> open;
    int openedAt = 0;
    for (const Line& line : lines) {
        const std::string& keyword = line.tokens.front().text;
        Reader r(line);
        if (keyword == "dialog") {
            if (open) return LineError(line.number, "'" + open->name + "' has no end");
            DialogDefinition d;
            if (!r.Word(d.name) || !r.Quoted(d.caption) || !r.Box(d.box) || !r.AtEnd()) {
                return LineError(line.number, "expected: dialog NAME \"Caption\" X Y WIDTH HEIGHT");
            }
            // Comparing with the finished dialogs is enough, as no second dialog can start while
            // one is open.
            if (std::any_of(dialogs.begin(), dialogs.end(),
                            [&](const DialogDefinition& e) { return e.name == d.name; })) {
                return LineError(line.number, "'" + d.name + "' is declared twice");
            }
            open = std::move(d);
            openedAt = line.number;
            continue;
        }
        if (!open) return LineError(line.number, "'" + keyword + "' outside a dialog");
        DialogControl c;
        bool ok = true;
        if (keyword == "font") {
            // Written straight into the open dialog, so a later font statement replaces an earlier
            // one.
            ok = r.Quoted(open->fontFace) && r.Number(open->fontPoints) && open->fontPoints > 0;
        } else if (keyword == "text") {
            c.kind = ControlKind::LeftText;
            ok = r.Box(c.box) && r.Quoted(c.text);
        } else if (keyword == "ctext") {
            c.kind = ControlKind::CentredText;
            // Here the word id is required: when it is missing, Optional returns false and the
            // statement is refused.
            ok = r.Optional("id") && r.Number(c.id) && r.Box(c.box) && r.Quoted(c.text);
        } else if (keyword == "frame") {
            c.kind = ControlKind::Frame;
            ok = r.Box(c.box);
        } else if (keyword == "icon") {
            c.kind = ControlKind::Icon;
            ok = r.Word(c.text) && r.Box(c.box);
        } else if (keyword == "ok") {
            c.kind = ControlKind::OkButton;
            // The statement carries no id of its own; every ok button gets this one.
            c.id = 1;
            ok = r.Box(c.box);
        } else if (keyword == "end") {
            if (!r.AtEnd()) return LineError(line.number, "expected: end");
            dialogs.push_back(std::move(*open));
            open.reset();
            continue;
        } else {
            return LineError(line.number, "unknown statement '" + keyword + "'");
        }
        // One test serves all the control statements and font: a failed read or tokens left over
        // give the same message.
        if (!ok || !r.AtEnd()) {
            return LineError(line.number, "'" + keyword + "' is not written as it should be");
        }
        if (keyword != "font") open->controls.push_back(std::move(c));
    }
    if (open) return LineError(openedAt, "'" + open->name + "' has no end");
    return {};
}

template <class Definition, class ParseLines>
Parsed<Definition> ParseText(std::string_view text, ParseLines parseLines) {
    Parsed<Definition> parsed;
    const std::vector<Line> lines = Statements(text, parsed.error);
    if (parsed.error.empty()) parsed.error = parseLines(lines, parsed.definitions);
    // The parsers append each definition as it is completed, so those before the faulty line must
    // be dropped again.
    if (!parsed.error.empty()) parsed.definitions.clear();
    return parsed;
}

}  // namespace

// --- parsing ------------------------------------------------------------------------------------

Parsed<MenuDefinition> ParseMenus(std::string_view text) {
    return ParseText<MenuDefinition>(text, ParseMenuLines);
}

Parsed<DialogDefinition> ParseDialogs(std::string_view text) {
    return ParseText<DialogDefinition>(text, ParseDialogLines);
}

std::string HelpDialogOf(const std::vector<MenuDefinition>& menus, int command) {
    std::string dialog;
    auto visit = [&](const MenuEntry& item) {
        // Items of this command without a dialog are passed over and the first dialog found is
        // kept. The result is empty when the command has none or does not occur.
        if (item.command == command && dialog.empty()) dialog = item.dialog;
    };
    for (const MenuDefinition& menu : menus) ForEachItem(menu.popups, visit);
    return dialog;
}

std::vector<int> DialogCommandsOf(const std::vector<MenuDefinition>& menus,
                                  std::string_view menuName) {
    // Commands come in menu order, and one that stands in the menu twice is listed twice. An
    // unknown menu name gives an empty list.
    std::vector<int> commands;
    auto visit = [&](const MenuEntry& item) {
        if (!item.dialog.empty()) commands.push_back(item.command);
    };
    for (const MenuDefinition& menu : menus) {
        if (menu.name == menuName) ForEachItem(menu.popups, visit);
    }
    return commands;
}

}  // namespace tarvex
