// tarvex: the Tarvex analyser, the desktop program of screens on the record of draws.
#include <cstdio>
#include <string>
#include <vector>

#include "gui/program/arguments.h"
#include "gui/program/screens.h"
#include "gui/shell/application.h"
#include "gui/shell/render.h"

// The highest number in the screen table becomes the parser's limit for --render. Exit code 2
// marks a bad command line, tested first because the arguments may then be half filled.
int main(int argc, char** argv) {
    using namespace tarvex;
    InstallScreenTable(ProgramScreens());
    InstallMenuTools(ProgramMenuTools());
    const int lastScreen = LastScreenNumber(ProgramScreens());
    ProgramArguments arguments;
    const std::string error = ParseProgramArguments(std::vector<std::string>(argv + 1, argv + argc),
                                                    lastScreen, arguments);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (arguments.help) {
        std::fputs(ProgramUsage(RenderedScreens()).c_str(), stdout);
        return 0;
    }
    if (arguments.version) {
        std::fputs(ProgramVersion().c_str(), stdout);
        return 0;
    }
    if (arguments.render) {
        RenderRequest request;
        request.screen = arguments.screen;
        request.file = arguments.file;
        request.card = arguments.card;
        request.period = arguments.period;
        request.scale = arguments.scale;
        // Values not given travel on as -1, -1 and kNoDraw; the random screen, for one, keeps its
        // own set on kNoDraw.
        request.options = {arguments.drawIndex, arguments.windowRow, arguments.cards};
        return RenderToFile(request);
    }
    // Only an empty command line gets this far, so Qt receives just the program's name. Qt needs
    // both variables for as long as its application object lives, and main's locals outlast
    // RunApplication.
    char* qtArgv[] = {argv[0], nullptr};
    int qtArgc = 1;
    return RunApplication(qtArgc, qtArgv);
}
