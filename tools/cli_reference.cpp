// Writes what is made of tarvex-cli's command table at build time, so that it cannot drift from
// the program: the bash completion, and the COMMANDS section of the manual page (an include file
// for help2man, which makes the rest of the page from --help and --version).
//   cli_reference completion FILE | manual FILE
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands/commands.h"

namespace {

using tarvex::CliCommands;
using tarvex::CommandDefinition;

struct Argument {
    std::string name;         // "--period", or a positional's name ("FILE")
    std::string value;        // the value's name ("P"); empty for a flag or a positional
    std::string description;  // as --help shows it
    bool positional = false;
    bool required = false;
    std::vector<std::string> values;  // the few values it takes, when the description says them
};

struct Command {
    std::string name;
    std::string summary;
    std::vector<Argument> arguments;
    std::string footer;  // what --help says after the arguments, line by line; may be empty
};

// "P = 1..5: ..." names every value an option takes; only small ranges are worth offering.
constexpr int kMostValuesOffered = 52;

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The number written at `at`, with `at` moved past its digits; -1 where no digit stands.
int NumberAt(const std::string& text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    if (at == start || at - start > 6) return -1;
    return std::stoi(text.substr(start, at - start));
}

// The values of a description that opens with "NAME = FIRST..LAST" and a word's end.
std::vector<std::string> ValuesOf(const std::string& description) {
    std::vector<std::string> values;
    std::size_t at = 0;
    while (at < description.size() && std::isupper(static_cast<unsigned char>(description[at]))) {
        ++at;
    }
    if (at == 0 || description.compare(at, 3, " = ") != 0) return values;
    at += 3;
    const int first = NumberAt(description, at);
    if (first < 0 || description.compare(at, 2, "..") != 0) return values;
    at += 2;
    const int last = NumberAt(description, at);
    if (last < 0 || (at < description.size() && IsWordCharacter(description[at]))) return values;
    if (last < first || last - first + 1 > kMostValuesOffered) return values;
    for (int v = first; v <= last; ++v) values.push_back(std::to_string(v));
    return values;
}

// Every command of the table with its arguments, read from the same CLI11 definitions the
// program parses with.
std::vector<Command> ReadCommands() {
    std::vector<Command> commands;
    CLI::App app;
    for (const CommandDefinition& definition : CliCommands()) {
        CLI::App* sub =
            app.add_subcommand(std::string(definition.name), std::string(definition.summary));
        sub->set_help_flag();
        definition.define(*sub);
        Command command{
            std::string(definition.name), std::string(definition.summary), {}, sub->get_footer()};
        for (const CLI::Option* option : sub->get_options()) {
            Argument argument;
            argument.positional = !option->nonpositional();
            argument.name = argument.positional ? option->get_name(true) : option->get_name();
            argument.description = option->get_description();
            argument.required = option->get_required();
            if (!argument.positional && option->get_expected_max() > 0) {
                argument.value = option->get_type_name();
                argument.values = ValuesOf(argument.description);
            }
            command.arguments.push_back(argument);
        }
        commands.push_back(command);
    }
    return commands;
}

// Command and option names go into the completion script unquoted.
// A plain word: up to two dashes, a letter or digit, then letters, digits, '_' and '-'.
bool IsPlainWord(const std::string& word) {
    std::size_t at = 0;
    while (at < 2 && at < word.size() && word[at] == '-') ++at;
    if (at == word.size() || !std::isalnum(static_cast<unsigned char>(word[at]))) return false;
    return std::all_of(word.begin() + static_cast<std::ptrdiff_t>(at), word.end(),
                       [](char c) { return IsWordCharacter(c) || c == '-'; });
}

std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

std::optional<std::string> Completion(const std::vector<Command>& commands) {
    std::ostringstream s;
    std::vector<std::string> names;
    for (const Command& c : commands) {
        if (!IsPlainWord(c.name)) return std::nullopt;
        names.push_back(c.name);
    }
    s << "# bash completion for tarvex-cli, made from its command table when it was built.\n"
         "_tarvex_cli() {\n"
         "    local cur=${COMP_WORDS[COMP_CWORD]} prev=\"\" command=\"\" i\n"
         "    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
         "    COMPREPLY=()\n"
         "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "        case ${COMP_WORDS[i]} in\n"
         "            -*) ;;\n"
         "            *) command=${COMP_WORDS[i]}; break ;;\n"
         "        esac\n"
         "    done\n"
         "    if [[ -z $command ]]; then\n"
         "        COMPREPLY=($(compgen -W \""
      << Join(names)
      << " --help --version\" -- \"$cur\"))\n"
         "        return 0\n"
         "    fi\n"
         "    local options=\"\" files=\"\"\n"
         "    case $command in\n";
    for (const Command& c : commands) {
        std::vector<std::string> options;
        bool files = false;
        std::ostringstream values;
        for (const Argument& a : c.arguments) {
            if (a.positional) {
                files = files || a.name == "FILE";
                continue;
            }
            if (!IsPlainWord(a.name)) return std::nullopt;
            options.push_back(a.name);
            // After an option that takes a value: its values, or nothing to offer.
            if (!a.values.empty()) {
                values << "                " << a.name << ") COMPREPLY=($(compgen -W \""
                       << Join(a.values) << "\" -- \"$cur\")); return 0 ;;\n";
            } else if (!a.value.empty()) {
                values << "                " << a.name << ") return 0 ;;\n";
            }
        }
        s << "        " << c.name << ")\n";
        if (!values.str().empty()) {
            s << "            case $prev in\n" << values.str() << "            esac\n";
        }
        s << "            options=\"" << Join(options) << "\"";
        if (files) s << " files=1";
        s << " ;;\n";
    }
    s << "        *) return 0 ;;\n"
         "    esac\n"
         "    if [[ $cur == -* || -z $files ]]; then\n"
         "        local option offered=\"\"\n"
         "        for option in $options --help; do\n"
         "            [[ \" ${COMP_WORDS[*]:1:COMP_CWORD-1} \" == *\" $option \"* ]] ||"
         " offered+=\" $option\"\n"
         "        done\n"
         "        COMPREPLY=($(compgen -W \"$offered\" -- \"$cur\"))\n"
         "    else\n"
         "        compopt -o filenames 2>/dev/null\n"
         "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         "    fi\n"
         "    return 0\n"
         "}\n"
         "complete -F _tarvex_cli tarvex-cli\n";
    return s.str();
}

// Text for a roff line: dashes and backslashes escaped, and a line that would start with a
// control character ('.' or '\'') made plain text.
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

std::string Manual(const std::vector<Command>& commands) {
    std::ostringstream s;
    s << "[COMMANDS]\n"
         "Each command writes its CSV header line and then its rows. Its arguments are listed "
         "below; \\fBtarvex\\-cli\\fR \\fICOMMAND\\fR \\fB\\-\\-help\\fR shows them too.\n";
    for (const Command& c : commands) {
        s << ".TP\n\\fBtarvex\\-cli " << Roff(c.name) << "\\fR";
        for (const Argument& a : c.arguments) {
            std::string word;
            if (a.positional) {
                word = "\\fI" + Roff(a.name) + "\\fR";
            } else {
                word = "\\fB" + Roff(a.name) + "\\fR";
                if (!a.value.empty()) word += " \\fI" + Roff(a.value) + "\\fR";
            }
            s << ' ' << (a.required ? word : "[" + word + "]");
        }
        s << '\n' << Roff(c.summary) << '\n';
        if (c.arguments.empty()) continue;
        s << ".RS\n";
        for (const Argument& a : c.arguments) {
            s << ".TP\n";
            if (a.positional) {
                s << "\\fI" << Roff(a.name) << "\\fR\n";
            } else {
                s << "\\fB" << Roff(a.name) << "\\fR";
                if (!a.value.empty()) s << " \\fI" << Roff(a.value) << "\\fR";
                s << '\n';
            }
            s << Roff(a.description) << '\n';
        }
        if (!c.footer.empty()) {
            // Kept as --help breaks it: its lines are a list indented by hand.
            s << ".PP\n.nf\n";
            std::istringstream lines(c.footer);
            for (std::string line; std::getline(lines, line);) s << Roff(line) << '\n';
            s << ".fi\n";
        }
        s << ".RE\n";
    }
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string kind = argc == 3 ? argv[1] : "";
    if (kind != "completion" && kind != "manual") {
        std::fputs("usage: cli_reference completion FILE | manual FILE\n", stderr);
        return 2;
    }
    const std::vector<Command> commands = ReadCommands();
    std::string text;
    if (kind == "manual") {
        text = Manual(commands);
    } else if (const std::optional<std::string> script = Completion(commands)) {
        text = *script;
    } else {
        std::fputs("cli_reference: a command or option name is not a plain word\n", stderr);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "cli_reference: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
