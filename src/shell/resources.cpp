/*
 * Turns two small text formats, one for menus and one for dialogs, into Qt menu bars and dialog
 * windows. A text is split into statements of tokens, a Reader checks each statement against its
 * shape, and the parsers collect definitions or return the first error with its line number. The
 * embedded texts are parsed on first use and kept until the program ends, so lookups can hand out
 * pointers into them. Menus are built by recursion over their entries. Dialogs are converted from
 * dialog units to pixels, adjusted until the texts fit, and only then given their geometry.
 */
#include "shell/resources.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTextLayout>
#include <QVariant>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "shell/picture_art.h"
#include "shell/resource_text.h"
#include "shell/system_font.h"

namespace tarvex {

namespace {

// --- the line format shared by both files ---------------------------------------------------

struct Token {
    // Held without its quotes; a quoted string may contain blanks and may be empty.
    std::string text;
    // Keeps the string "right" apart from the bare word right, so a caption is not taken for an
    // option.
    bool quoted = false;
};

// One statement. Its tokens are not empty, because Statements skips blank lines; the parsers rely
// on this when they call front() unchecked.
struct Line {
    // Counts from 1 and includes blank and comment lines, so it matches what an editor shows.
    int number = 0;
    std::vector<Token> tokens;
};

// Splits one line into words and quoted strings; nullopt (with `error` set) for an open quote.
std::optional<std::vector<Token>> Tokenize(std::string_view line, std::string& error) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        // The carriage return counts as a blank, so texts with Windows line ends parse the same.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
        } else if (line[i] == '"') {
            // There is no escape character: the next quote mark ends the string. In item 5 "Go"
            // the quotes are at 7 and 10, so two characters are taken from position 8.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "a quote is not closed";
                return std::nullopt;
            }
            tokens.push_back({std::string(line.substr(i + 1, close - i - 1)), true});
            i = close + 1;
        } else {
            std::size_t end = i;
            // A quote also ends a word, so 5"Go" gives two tokens. The character at i is neither
            // blank nor quote, so end moves at least one step and the outer loop makes progress.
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
        // A last line without a newline is still read whole, and the empty view set here then ends
        // the loop.
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        ++number;
        const std::size_t first = line.find_first_not_of(" \t\r");
        // A # opens a comment only as the first character after blanks; further along the line it
        // is part of a token.
        if (first == std::string_view::npos || line[first] == '#') continue;
        std::string tokenError;
        auto tokens = Tokenize(line, tokenError);
        if (!tokens) {
            // Reading stops at the first fault, but the statements before it are still returned,
            // so the caller must look at error first.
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
    // Only a reference is kept, so the line must outlive the reader.
    explicit Reader(const Line& line) : m_line(line) {}

    // Like Quoted and Number, this leaves the position alone when it fails, so calls chained with
    // && stop at the first token that does not fit.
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
        // A minus sign is accepted, a plus sign is not. A value too large for int is refused, and
        // so is 12a, where the conversion stops before the end of the token.
        if (ec != std::errc() || end != t.data() + t.size()) return false;
        ++m_at;
        return true;
    }
    bool Box(DialogBox& box) {
        // The chain reads in the order of the text: x, y, width, height. A position may be
        // negative; a size may be zero but not negative.
        return Number(box.x) && Number(box.y) && Number(box.width) && Number(box.height) &&
               box.width >= 0 && box.height >= 0;
    }
    // True when the next token is the bare word `word`, which is then taken.
    bool Optional(std::string_view word) {
        if (m_at < m_line.tokens.size() && !m_line.tokens[m_at].quoted &&
            m_line.tokens[m_at].text == word) {
            ++m_at;
            return true;
        }
        return false;
    }
    // Asked at the end of each statement's shape, so surplus tokens are an error and are not
    // silently dropped.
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

std::string ParseMenuLines(const std::vector<Line>& lines, std::vector<MenuDefinition>& menus) {
    // Parts live only during this call, since an include copies their entries. A part is stored at
    // its end, so it cannot include itself and must stand before its first use.
    std::map<std::string, std::vector<MenuEntry>, std::less<>> parts;
    std::vector<MenuEntry> block;  // the entries of the open menu or part
    std::string blockName;
    bool blockIsMenu = false;
    bool open = false;
    int openedAt = 0;
    // These point into vectors that are still being filled. They stay valid because an outer
    // vector gets no new entry while a popup inside it is open; adding one could move its
    // elements.
    std::vector<std::vector<MenuEntry>*> popups;  // the open popups, innermost last

    for (const Line& line : lines) {
        const std::string& keyword = line.tokens.front().text;
        Reader r(line);
        std::vector<MenuEntry>& here = popups.empty() ? block : *popups.back();
        // True only at the top level of a menu, whose entries stand on the bar itself. The top
        // level of a part does not count, so the include statement checks that case.
        const bool atBar = open && blockIsMenu && popups.empty();
        if (keyword == "menu" || keyword == "part") {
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
            // The vector was moved from when the previous block ended; clearing it gives it a
            // known empty state again.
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
            // This also refuses the option inside parts and nested popups, so BuildMenu need look
            // for right-end popups only among a menu's top entries.
            if (popup.rightEnd && !atBar) {
                return LineError(line.number, "only a popup of a menu bar stands at its right end");
            }
            here.push_back(std::move(popup));
            // The address is taken from the stored entry, after the push, because the local popup
            // has been moved from.
            popups.push_back(&here.back().entries);
        } else if (keyword == "item") {
            MenuEntry item;
            if (!r.Number(item.command) || !r.Quoted(item.caption) || !r.AtEnd() ||
                item.command <= 0) {
                return LineError(line.number, "expected: item COMMAND \"Caption\"");
            }
            if (atBar) return LineError(line.number, "an item of a menu bar must be in a popup");
            here.push_back(std::move(item));
        } else if (keyword == "include") {
            std::string name;
            if (!r.Word(name) || !r.AtEnd()) {
                return LineError(line.number, "expected: include NAME");
            }
            const auto part = parts.find(name);
            if (part == parts.end()) {
                return LineError(line.number, "no part '" + name + "' is declared before");
            }
            // Only the part's top level is examined; items inside its popups are allowed on a bar.
            if (atBar && std::any_of(part->second.begin(), part->second.end(),
                                     [](const MenuEntry& e) { return !e.popup; })) {
                return LineError(line.number, "an item of a menu bar must be in a popup");
            }
            // Whole trees are copied, so several menus can include the same part without sharing
            // entries.
            here.insert(here.end(), part->second.begin(), part->second.end());
        } else if (keyword == "end") {
            if (!r.AtEnd()) return LineError(line.number, "expected: end");
            // The same word closes popups and blocks, innermost first. In menu, popup, item, end,
            // end, the first end closes the popup and the second stores the menu.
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
    // Reports the line that opened the block, since the end of the text would not show where the
    // fault lies.
    if (open) return LineError(openedAt, "'" + blockName + "' has no end");
    return {};
}

// --- dialogs ----------------------------------------------------------------------------------

std::string ParseDialogLines(const std::vector<Line>& lines,
                             std::vector<DialogDefinition>& dialogs) {
    // Doubles as the parser's state: empty means that no dialog is open.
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
            // Comparing with finished dialogs is enough, as a new one cannot start while another
            // is open.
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
            // Writes to the open dialog itself and adds no control, so the statement may stand
            // anywhere between dialog and end.
            ok = r.Quoted(open->fontFace) && r.Number(open->fontPoints) && open->fontPoints > 0;
        } else if (keyword == "text") {
            c.kind = ControlKind::LeftText;
            ok = r.Box(c.box) && r.Quoted(c.text);
        } else if (keyword == "ctext") {
            c.kind = ControlKind::CentredText;
            // Optional serves as a requirement here: without the word id the statement is refused.
            // From id 5 10 20 100 8 "Title" come id 5 and the box 10, 20, 100, 8.
            ok = r.Optional("id") && r.Number(c.id) && r.Box(c.box) && r.Quoted(c.text);
        } else if (keyword == "frame") {
            c.kind = ControlKind::Frame;
            ok = r.Box(c.box);
        } else if (keyword == "icon") {
            c.kind = ControlKind::Icon;
            // For an icon the text field holds the name of the picture, which BuildDialog hands to
            // the picture functions.
            ok = r.Word(c.text) && r.Box(c.box);
        } else if (keyword == "ok") {
            c.kind = ControlKind::OkButton;
            // The statement carries no id, so the button's id is fixed here.
            c.id = 1;
            ok = r.Box(c.box);
        } else if (keyword == "end") {
            if (!r.AtEnd()) return LineError(line.number, "expected: end");
            dialogs.push_back(std::move(*open));
            // Moving the dialog out leaves the optional engaged; without the reset the next dialog
            // statement would be refused.
            open.reset();
            continue;
        } else {
            return LineError(line.number, "unknown statement '" + keyword + "'");
        }
        // One check for all controls and the font; the dialog and end statements have left the
        // loop body before it.
        if (!ok || !r.AtEnd()) {
            return LineError(line.number, "'" + keyword + "' is not written as it should be");
        }
        if (keyword != "font") open->controls.push_back(std::move(c));
    }
    if (open) return LineError(openedAt, "'" + open->name + "' has no end");
    return {};
}

// The result is all or nothing: an error in splitting or parsing clears the definitions, and text
// that could not be split is not parsed at all.
template <class Definition, class ParseLines>
Parsed<Definition> ParseText(std::string_view text, ParseLines parseLines) {
    Parsed<Definition> parsed;
    const std::vector<Line> lines = Statements(text, parsed.error);
    if (parsed.error.empty()) parsed.error = parseLines(lines, parsed.definitions);
    if (!parsed.error.empty()) parsed.definitions.clear();
    return parsed;
}

// The program's own resource: a fault in it is a fault of the build, so it stops the program.
template <class Definition, class Parse>
std::vector<Definition> LoadResource(const char* path, Parse parse) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("%s is not in the program", path);
    const QByteArray text = file.readAll();
    // The view points into the byte array, which must live until parsing is done; the tokens hold
    // copies, so the definitions do not depend on it.
    Parsed<Definition> parsed = parse(std::string_view(text.constData(), text.size()));
    if (!parsed.error.empty()) qFatal("%s, %s", path, parsed.error.c_str());
    return std::move(parsed.definitions);
}

// Qt reads the bytes as UTF-8, so the resource texts must be in that encoding.
QString Text(const std::string& s) { return QString::fromStdString(s); }

// --- building the widgets ---------------------------------------------------------------------

using CommandSink = std::shared_ptr<const std::function<void(int)>>;

// The object name by which a later BuildMenu call finds the corner bar made by an earlier one.
constexpr const char* kRightEndBar = "rightEndMenu";

// Works through the tree by calling itself for each popup. All actions share one callback through
// the sink, which lives until the last connection holding it is gone.
void AddEntries(QMenu* menu, const std::vector<MenuEntry>& entries, const CommandSink& sink) {
    // A popup is a window of its own; it shows in the font of the bar it opens from.
    menu->setAttribute(Qt::WA_WindowPropagation);
    for (const MenuEntry& entry : entries) {
        if (entry.popup) {
            AddEntries(menu->addMenu(Text(entry.caption)), entry.entries, sink);
            continue;
        }
        QAction* action = menu->addAction(Text(entry.caption));
        // FindMenuCommand finds the action by this number.
        action->setData(entry.command);
        const int command = entry.command;
        // The lambda holds the number and a share of the sink by value, so it works after
        // BuildMenu has returned. An empty callback is allowed; the item then does nothing.
        QObject::connect(action, &QAction::triggered, action, [sink, command] {
            if (*sink) (*sink)(command);
        });
    }
}

// The name must match exactly, case included. The pointer leads into the table that lives until
// the program ends, so callers need not copy the definition.
const MenuDefinition* FindMenu(std::string_view name) {
    for (const MenuDefinition& m : ProgramMenus()) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

const DialogDefinition* FindDialog(std::string_view name) {
    for (const DialogDefinition& d : ProgramDialogs()) {
        if (d.name == name) return &d;
    }
    return nullptr;
}

// The dialog font: the face "System" at any size, and the default dialog font, are the program's
// system font.
QFont DialogFont(const DialogDefinition&) { return SystemFont(); }

// The top left corner of a window's client area on the screen: below its menu bar.
QPoint ClientOrigin(QWidget* parent) {
    // Without a parent the origin is the point 0, 0, so the dialog's own position counts from
    // there.
    if (!parent) return {};
    QWidget* window = parent->window();
    int top = 0;
    // A native or hidden bar takes no room in the window. The bottom is the last row inside the
    // bar, so a bar on rows 0 to 21 gives a top of 22.
    if (auto* bar = window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
        bar && !bar->isNativeMenuBar() && !bar->isHidden()) {
        top = bar->geometry().bottom() + 1;
    }
    return window->mapToGlobal(QPoint(0, top));
}

// Texts start at the top of their box, which lets FitTexts place the lines from TextLines by
// adding the box's top left corner.
Qt::Alignment TextAlignment(ControlKind kind) {
    return Qt::AlignTop | (kind == ControlKind::CentredText ? Qt::AlignHCenter : Qt::AlignLeft);
}

// The lines of a text wrapped at `width` as a word-wrapping label draws them, from its top left.
std::vector<QRect> TextLines(const QString& text, const QFont& font, int width,
                             Qt::Alignment alignment) {
    QTextLayout layout(text, font);
    QTextOption option(alignment);
    // Must agree with the word wrap and alignment that BuildDialog sets on its labels, or the
    // measured lines would differ from the drawn ones.
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<QRect> lines;
    qreal y = 0;
    layout.beginLayout();
    // Each line takes as many words as fit the width and is set below the one before; an invalid
    // line means that the text is used up.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i) {
        // The natural rectangle covers only the written part, so a short centred line keeps its
        // offset from the left. Rounding outward keeps partly covered pixels inside.
        lines.push_back(layout.lineAt(i).naturalTextRect().toAlignedRect());
    }
    return lines;
}

// Lines start at row 0, so the last row plus one is the height: a last line on rows 16 to 31 gives
// 32.
int LinesHeight(const std::vector<QRect>& lines) {
    return lines.empty() ? 0 : lines.back().bottom() + 1;
}

// A control with its box in pixels while the dialog is laid out.
struct Placed {
    ControlKind kind;
    // Not owned here; the dialog is its Qt parent and deletes it.
    QWidget* widget;
    QRect box;
};

// Makes every text show whole with our font, which is not the one the boxes were measured in:
// a text that needs more lines than its box holds first takes the free width to its right (up to
// the dialog's right margin), else grows downward, and whatever stands below it moves down with
// the bottom of the dialog; the OK button moves below any text line that would run under it.
// `client` is the dialog's client area, grown as needed.
void FitTexts(std::vector<Placed>& placed, const QFont& font, int gap, QRect& client) {
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        auto* label = qobject_cast<QLabel*>(p.widget);
        // Frames and the button are no labels, and an icon is a label without text, so only real
        // texts are fitted.
        if (!label || label->text().isEmpty()) continue;
        QRect& box = placed[i].box;
        // A box that reaches past the dialog's right edge shows only what lies inside it.
        box.setRight(std::min(box.right(), client.width() - 1));
        const auto needed = [&](int width) {
            return LinesHeight(TextLines(label->text(), font, width, label->alignment()));
        };
        if (needed(box.width()) <= box.height()) continue;
        // The right margin mirrors the left one: in a client area 200 wide, a box starting at 7
        // may reach to 192, which leaves 7 columns free.
        const QRect wide(box.topLeft(), QPoint(client.width() - 1 - box.left(), box.bottom()));
        // A centred text is not widened, as its centre would move. A box that already overlaps the
        // text, such as a frame around it, is not in the way; one that only the wider box would
        // touch is.
        const bool besideFree =
            p.kind == ControlKind::LeftText && wide.right() > box.right() &&
            std::none_of(placed.begin(), placed.end(), [&](const Placed& other) {
                return &other != &p && other.box.intersects(wide) && !other.box.intersects(box);
            });
        // Widening is used only if it solves the problem alone; otherwise the box keeps its width
        // and grows downward.
        if (besideFree && needed(wide.width()) <= box.height()) {
            box = wide;
            continue;
        }
        // A box 16 high whose text needs 48 grows by 32, and everything below it moves by the same
        // 32.
        const int grow = needed(box.width()) - box.height();
        const int top = box.top();
        box.setHeight(box.height() + grow);
        for (Placed& other : placed) {
            if (&other.box == &box) continue;
            // A box with the same top stands beside the text and stays where it is. A frame that
            // starts no lower than the text and reaches its top grows instead, so that it still
            // encloses the text.
            if (other.box.top() > top) {
                other.box.translate(0, grow);
            } else if (other.kind == ControlKind::Frame && other.box.bottom() >= top) {
                other.box.setHeight(other.box.height() + grow);
            }
        }
        client.setHeight(client.height() + grow);
    }
    // Runs after all texts have their final boxes, since their growth may move the button too.
    // Testing the drawn lines and not the label boxes lets a short last line stand beside the
    // button.
    for (Placed& ok : placed) {
        if (ok.kind != ControlKind::OkButton) continue;
        int shift = 0;
        for (const Placed& p : placed) {
            auto* label = qobject_cast<QLabel*>(p.widget);
            if (!label || label->text().isEmpty()) continue;
            for (const QRect& line :
                 TextLines(label->text(), font, p.box.width(), label->alignment())) {
                const QRect at = line.translated(p.box.topLeft());
                // The largest shift wins, so the button clears all lines. A line ending on row 119
                // with a gap of 2 and a button top at 110 gives 119 + 1 + 2 - 110 = 12.
                if (at.intersects(ok.box))
                    shift = std::max(shift, at.bottom() + 1 + gap - ok.box.top());
            }
        }
        ok.box.translate(0, shift);
        client.setHeight(client.height() + shift);
    }
    // The client area may still be too short for a box that was declared, or centred, across its
    // lower edge, so it is extended to the lowest one.
    for (const Placed& p : placed) client.setHeight(std::max(client.height(), p.box.bottom() + 1));
}

}  // namespace

// --- parsing ------------------------------------------------------------------------------------

Parsed<MenuDefinition> ParseMenus(std::string_view text) {
    return ParseText<MenuDefinition>(text, ParseMenuLines);
}

Parsed<DialogDefinition> ParseDialogs(std::string_view text) {
    return ParseText<DialogDefinition>(text, ParseDialogLines);
}

// The static is filled on the first call and not changed afterwards, so the reference and pointers
// into it stay valid.
const std::vector<MenuDefinition>& ProgramMenus() {
    static const std::vector<MenuDefinition> menus =
        LoadResource<MenuDefinition>(":/menus.txt", ParseMenus);
    return menus;
}

const std::vector<DialogDefinition>& ProgramDialogs() {
    static const std::vector<DialogDefinition> dialogs =
        LoadResource<DialogDefinition>(":/dialogs.txt", ParseDialogs);
    return dialogs;
}

// --- dialog units -------------------------------------------------------------------------------

QSizeF DialogBaseUnits(const QFont& font) {
    // The average character width of a dialog font is that of the 52 letters; the font's own
    // figure (QFontMetrics::averageCharWidth) weighs in glyphs that running text never uses and
    // comes out far narrower than the texts, which would then not fit their boxes.
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // The fractional metrics matter because the result is multiplied by whole box sizes: a total
    // advance of 338 gives 6.5 for each letter, not 6 or 7.
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(QString::fromLatin1(kLetters.data(), kLetters.size())) /
                qreal(kLetters.size()),
            metrics.height()};
}

// Four horizontal units make one base width and eight vertical units one base height. With a base
// width of 7, a box at 5 with width 5 has its edges at 8.75 and 17.5, so it covers columns 9 to
// 17, and a neighbour at 10 starts at 18.
QRect DialogUnitsToPixels(const DialogBox& box, QSizeF base) {
    // Edges, not sizes, are rounded, so that boxes that meet in dialog units meet in pixels.
    const auto x = [&](int units) { return int(std::lround(units * base.width() / 4)); };
    const auto y = [&](int units) { return int(std::lround(units * base.height() / 8)); };
    // A QRect made from two points includes both corners, hence the minus one; a size of zero
    // gives an empty rectangle.
    return QRect(QPoint(x(box.x), y(box.y)),
                 QPoint(x(box.x + box.width) - 1, y(box.y + box.height) - 1));
}

// --- menus --------------------------------------------------------------------------------------

bool BuildMenu(QMenuBar* bar, std::string_view name, std::function<void(int)> onCommand) {
    const MenuDefinition* menu = FindMenu(name);
    // The name is checked before the bar is touched, so an unknown name leaves the bar as it was.
    if (!menu) return false;
    bar->clear();
    // The corner bar of an earlier call is removed first, so a menu without right-end popups does
    // not keep it.
    if (QWidget* old = bar->findChild<QMenuBar*>(kRightEndBar, Qt::FindDirectChildrenOnly)) {
        bar->setCornerWidget(nullptr, Qt::TopRightCorner);
        delete old;
    }
    // The callback is moved into shared storage because the actions use it long after this
    // function has returned.
    const auto sink = std::make_shared<const std::function<void(int)>>(std::move(onCommand));
    // Qt's bar has no place at its right end for a popup; a second bar in its top right corner
    // holds the popups that stand there.
    QMenuBar* right = nullptr;
    for (const MenuEntry& popup : menu->popups) {
        QMenuBar* target = bar;
        if (popup.rightEnd) {
            // Made for the first right-end popup and reused for further ones.
            if (!right) {
                right = new QMenuBar(bar);
                right->setObjectName(kRightEndBar);
                // Keeps this bar inside the window on platforms that move menu bars out of it.
                right->setNativeMenuBar(false);
                bar->setCornerWidget(right, Qt::TopRightCorner);
            }
            target = right;
        }
        AddEntries(target->addMenu(Text(popup.caption)), popup.entries, sink);
    }
    return true;
}

QAction* FindMenuCommand(QMenuBar* bar, int command) {
    if (!bar) return nullptr;
    for (QAction* action : bar->findChildren<QAction*>()) {
        // The search covers nested menus and the corner bar, as they are descendants of the bar.
        // Actions that open a popup are passed over, and the validity test keeps actions without a
        // number from matching command 0.
        if (!action->menu() && action->data().isValid() && action->data().toInt() == command) {
            return action;
        }
    }
    return nullptr;
}

// --- dialogs ------------------------------------------------------------------------------------

std::unique_ptr<QDialog> BuildDialog(std::string_view name, QWidget* parent) {
    const DialogDefinition* definition = FindDialog(name);
    if (!definition) return nullptr;
    // The caller owns the dialog, yet a given parent would delete it too, so the pointer must be
    // released before the parent goes.
    auto dialog = std::make_unique<QDialog>(
        parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                    Qt::MSWindowsFixedSizeDialogHint);
    dialog->setObjectName(Text(definition->name));
    dialog->setWindowTitle(Text(definition->caption));
    dialog->setModal(true);
    // The same font is used for drawing, for the base units and for FitTexts; a different one in
    // any of them would spoil the fit.
    const QFont font = DialogFont(*definition);
    dialog->setFont(font);
    const QSizeF base = DialogBaseUnits(font);
    // The top left corner stays as the offset from the parent's client area; FitTexts changes only
    // the height.
    QRect client = DialogUnitsToPixels(definition->box, base);

    std::vector<Placed> placed;
    int textIndex = 0;
    for (const DialogControl& control : definition->controls) {
        const QRect box = DialogUnitsToPixels(control.box, base);
        switch (control.kind) {
            case ControlKind::LeftText:
            case ControlKind::CentredText: {
                auto* label = new QLabel(Text(control.text), dialog.get());
                // Otherwise Qt might take a text with angle brackets for markup, and it would not
                // be drawn as TextLines measured it.
                label->setTextFormat(Qt::PlainText);
                label->setWordWrap(true);
                label->setAlignment(TextAlignment(control.kind));
                // The index counts all texts, also those named by id: ids 0, 12 and 0 give text_0,
                // text12 and text_2.
                label->setObjectName(control.id > 0 ? QString("text%1").arg(control.id)
                                                    : QString("text_%1").arg(textIndex));
                label->setProperty("id", control.id);
                ++textIndex;
                placed.push_back({control.kind, label, box});
                break;
            }
            case ControlKind::Frame: {
                auto* frame = new QFrame(dialog.get());
                frame->setObjectName("frame");
                frame->setFrameStyle(QFrame::Box | QFrame::Plain);
                frame->setLineWidth(2);  // the frame and its border
                QPalette palette = frame->palette();
                palette.setColor(QPalette::WindowText, Qt::black);
                frame->setPalette(palette);
                placed.push_back({control.kind, frame, box});
                break;
            }
            case ControlKind::Icon: {
                auto* icon = new QLabel(dialog.get());
                icon->setObjectName("icon");
                // The picture is drawn for the pixel density of the parent's screen, or the
                // application's when there is no parent.
                const qreal scale = parent ? parent->devicePixelRatioF() : qApp->devicePixelRatio();
                icon->setPixmap(QPixmap::fromImage(RenderPicture(control.text, scale)));
                icon->setAlignment(Qt::AlignCenter);
                // The icon shows at its own size, centred on its box.
                QRect at(QPoint(), PictureSize(control.text).expandedTo(box.size()));
                at.moveCenter(box.center());
                placed.push_back({control.kind, icon, at});
                break;
            }
            case ControlKind::OkButton: {
                auto* ok = new QPushButton("OK", dialog.get());
                ok->setObjectName("ok");
                ok->setProperty("id", control.id);
                // Makes Enter press the button, which closes the dialog as accepted.
                ok->setDefault(true);
                QObject::connect(ok, &QPushButton::clicked, dialog.get(), &QDialog::accept);
                placed.push_back({control.kind, ok, box});
                break;
            }
        }
    }
    // The gap is one vertical dialog unit, 2 pixels for a font height of 16. This must come before
    // any geometry is set, because boxes and client height may still change.
    FitTexts(placed, font, int(std::lround(base.height() / 8)), client);
    for (const Placed& p : placed) p.widget->setGeometry(p.box);

    // Like the position of a dialog template, the geometry is that of the client area: the
    // caption and frame stand around it.
    dialog->setFixedSize(client.size());
    dialog->setGeometry(QRect(ClientOrigin(parent) + client.topLeft(), client.size()));
    return dialog;
}

void ShowHelp(QWidget* parent, std::string_view name) {
    // An unknown name shows nothing. Otherwise exec returns when the dialog closes, and the dialog
    // is then destroyed.
    if (std::unique_ptr<QDialog> dialog = BuildDialog(name, parent)) dialog->exec();
}

}  // namespace tarvex
