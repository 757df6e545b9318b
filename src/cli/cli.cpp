#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <new>
#include <ostream>
#include <string_view>

#include "cli/commands/commands.h"

namespace tarvex {

namespace {

constexpr std::string_view kProgram = "tarvex-cli";
constexpr std::string_view kDescription =
    "Prints the Tarvex record and its figures as CSV (RFC 4180) on standard output.";
constexpr std::string_view kHelpFlags = "-h,--help";
constexpr std::string_view kVersionFlag = "--version";
constexpr std::string_view kVersionLine = "tarvex-cli " TARVEX_VERSION "\n";
constexpr std::string_view kCommandsHeading = "Commands";
constexpr std::size_t kHelpColumn = 26;  // where the descriptions start in --help

bool IsHelpFlag(std::string_view arg) { return arg == "-h" || arg == "--help"; }

const CommandDefinition* FindCommand(std::span<const CommandDefinition> commands,
                                     std::string_view name) {
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [name](const CommandDefinition& c) { return c.name == name; });
    return found == commands.end() ? nullptr : &*found;
}

// Where to send someone whose command line was refused.
std::string HelpHint(std::span<const CommandDefinition> commands,
                     const std::vector<std::string>& args) {
    std::string hint = " (try " + std::string(kProgram);
    if (!args.empty() && FindCommand(commands, args[0]) != nullptr) hint += " " + args[0];
    return hint + " --help)";
}

struct Parsed {
    CLI::App* command = nullptr;  // the command named on the line; null when help was asked
    std::string help;
};

// --help stands alone, or right after a command; anything beside it is a mistake, not a request.
bool HelpStandsAlone(std::span<const CommandDefinition> commands,
                     const std::vector<std::string>& args) {
    if (args.size() == 1) return IsHelpFlag(args[0]);
    return args.size() == 2 && FindCommand(commands, args[0]) != nullptr && IsHelpFlag(args[1]);
}

// An option of the command line's command given more than once, if there is one.
const CLI::Option* RepeatedOption(const CLI::App& app) {
    for (const CLI::App* command : app.get_subcommands()) {
        for (const CLI::Option* option : command->get_options()) {
            // A flag (no value) given twice is as much a mistake as an option given twice.
            if (option->nonpositional() && option->get_expected_max() <= 1 && option->count() > 1) {
                return option;
            }
        }
    }
    return nullptr;
}

// --version is answered only when it stands alone.
void RefuseVersionBeside(const CLI::App& app) {
    if (app.get_option(std::string(kVersionFlag))->count() > 0) {
        throw UsageError("--version takes no other arguments");
    }
}

Parsed Parse(CLI::App& app, std::span<const CommandDefinition> commands,
             const std::vector<std::string>& args) {
    if (args.empty()) throw UsageError("no command given");
    if (!args[0].starts_with('-') && FindCommand(commands, args[0]) == nullptr) {
        throw UsageError("unknown command " + Quoted(args[0]));
    }
    std::vector<std::string> reversed(args.rbegin(),
                                      args.rend());  // CLI11 takes them from the back
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        if (!HelpStandsAlone(commands, args)) {
            throw UsageError("--help takes no other arguments");
        }
        return {nullptr, app.help()};
    } catch (const CLI::ParseError& e) {
        // CLI11 checks required arguments before it looks at unknown ones, and then blames the
        // missing one; the stray argument is the likelier mistake.
        const std::vector<std::string> stray = app.remaining(true);
        if (!stray.empty()) throw UsageError("unexpected argument " + Quoted(stray.front()));
        if (const CLI::Option* repeated = RepeatedOption(app)) {
            throw UsageError(repeated->get_name() + " given more than once");
        }
        RefuseVersionBeside(app);
        throw UsageError(e.what());
    }
    RefuseVersionBeside(app);
    // CLI11 takes a repeated flag without complaint.
    if (const CLI::Option* repeated = RepeatedOption(app)) {
        throw UsageError(repeated->get_name() + " given more than once");
    }
    for (CLI::App* command : app.get_subcommands()) return {command, {}};
    throw UsageError("no command given");
}

void WriteErrorLine(std::ostream& err, std::string_view message) {
    err << kProgram << ": " << EscapeControls(message) << '\n';
    err.flush();
}

// The command line read against `defined`, every command or some of them: the run it asks for,
// or an empty run when it asked for help, which is then in `help`. Throws UsageError.
CommandRun ParsedRun(std::span<const CommandDefinition> defined,
                     std::span<const CommandDefinition> commands,
                     const std::vector<std::string>& args, std::string& help) {
    CLI::App app{std::string(kDescription), std::string(kProgram)};
    app.set_help_flag(std::string(kHelpFlags), "this text");
    bool versionAsked = false;  // alone, it is answered before the parse
    app.add_flag(std::string(kVersionFlag), versionAsked, "the version of tarvex-cli");
    app.require_subcommand(1);
    app.get_formatter()->label("SUBCOMMAND", "COMMAND");
    app.get_formatter()->column_width(kHelpColumn);
    // A repeated option is a mistake to point out, not a value to pick.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    std::vector<std::pair<CLI::App*, CommandCheck>> checks;
    for (const CommandDefinition& definition : defined) {
        CLI::App* command =
            app.add_subcommand(std::string(definition.name), std::string(definition.summary));
        command->set_help_flag(std::string(kHelpFlags), "this command's arguments");
        command->group(std::string(kCommandsHeading));
        checks.emplace_back(command, definition.define(*command));
    }
    const Parsed parsed = Parse(app, commands, args);
    if (parsed.command == nullptr) {
        help = parsed.help;
        return {};
    }
    for (const auto& [command, check] : checks) {
        if (command == parsed.command) return check();
    }
    throw UsageError("no command given");
}

// The one command a plain run names, when the line can be read without the others: it asks for
// no help or version and names no other command anywhere, so that the others could not change its
// reading. Null otherwise.
const CommandDefinition* SoleCommand(std::span<const CommandDefinition> commands,
                                     const std::vector<std::string>& args) {
    if (args.empty()) return nullptr;
    const CommandDefinition* named = FindCommand(commands, args[0]);
    if (named == nullptr) return nullptr;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (IsHelpFlag(args[i]) || args[i] == kVersionFlag ||
            FindCommand(commands, args[i]) != nullptr) {
            return nullptr;
        }
    }
    return named;
}

}  // namespace

int RunCli(std::span<const CommandDefinition> commands, const std::vector<std::string>& args,
           std::ostream& out, std::ostream& err) {
    try {
        if (args.size() == 1 && args[0] == kVersionFlag) {
            WriteText(out, kVersionLine);
            return kCliSuccess;
        }
        CommandRun run;
        std::string help;
        try {
            // Defining every command costs more than most runs: a plain run defines its own, and
            // a line that it refuses is read again against them all, so that the refusal says
            // what it would say with them.
            bool read = false;
            if (const CommandDefinition* sole = SoleCommand(commands, args)) {
                try {
                    run = ParsedRun({sole, 1}, commands, args, help);
                    read = true;
                } catch (const UsageError&) {
                }
            }
            if (!read) run = ParsedRun(commands, commands, args, help);
        } catch (const UsageError& e) {
            WriteErrorLine(err, std::string(e.what()) + HelpHint(commands, args));
            return kCliUsageError;
        }
        if (!run) {
            WriteText(out, help);
            return kCliSuccess;
        }

        CsvWriter csv(out);
        run(csv);
        csv.Finish();
        return kCliSuccess;
    } catch (const CommandFailure& e) {
        for (const std::string& line : e.Lines()) WriteErrorLine(err, line);
    } catch (const CsvWriteError& e) {
        WriteErrorLine(err, std::string("writing the output failed: ") + e.what());
    } catch (const std::bad_alloc&) {
        // A message that needs no memory of its own.
        err << kProgram << ": out of memory\n";
        err.flush();
    } catch (const std::exception& e) {
        WriteErrorLine(err, std::string("failed: ") + e.what());
    } catch (...) {
        WriteErrorLine(err, "failed for an unknown reason");
    }
    return kCliFailure;
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunCli(CliCommands(), args, out, err);
}

}  // namespace tarvex
