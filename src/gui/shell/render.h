// A screen painted offscreen by its own paint code and written to a picture file, for people who
// want a chart in a report. No window shows and no lock is taken.
#pragma once

#include <future>
#include <string>

#include "core/store/live_record.h"
#include "gui/shell/analyzer_screen.h"

namespace tarvex {

struct RenderRequest {
    int screen = 0;  // 0 is the main window
    std::string file;
    int card = 1;
    int period = 1;
    int scale = 1;  // device pixels per pixel
    RenderOptions options;
};

// Opens the screen of `row` over the main window the way the user would: its opener first, put in
// the state `options` ask for (its PrepareRender) before it opens the screen. The screen itself
// is left for the caller to prepare, once the card and the period are set. nullptr when a screen
// on the way is not there.
AnalyzerScreen* OpenForRender(AnalyzerScreen& main, const ScreenRow& row,
                              const RenderOptions& options);

// Builds the application on the offscreen platform, opens the screen the way its buttons would
// (a follow-on screen from its date-selection screen), and writes the client area, buttons
// included, to `request.file` as PNG. Returns the exit status: 0, or 1 with one line on standard
// error when the picture could not be made or written.
int RenderToFile(const RenderRequest& request);

// The same, inside a running application: the screen's client area as a picture, or a null
// image with `error` set. `recordProblem`, when given, receives what is wrong with the stored
// record (empty when nothing is): the picture then shows the built-in record. `opening`, when
// valid, is the record being opened for reading elsewhere; without it the record is opened here.
QImage RenderScreenImage(const RenderRequest& request, std::string& error,
                         std::string* recordProblem = nullptr,
                         std::future<LiveRecord> opening = {});

}  // namespace tarvex
