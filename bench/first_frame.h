// The start a user waits for, seen from outside the program: from the spawn of the process to the
// moment the X server holds the first painted frame of its window. The watcher is told of every
// window mapped on the display and asks the X DAMAGE extension to report drawing into it; after
// the map and after each report it reads probe pixels of the window, and the frame is there once
// every one has its painted colour. It then closes the window as a window manager would
// (WM_DELETE_WINDOW) and waits for the process to end, untimed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvex {

struct ProbePixel {
    int x = 0;  // in the window
    int y = 0;
    std::uint32_t rgb = 0;  // 0xRRGGBB once painted
};

class FrameWatch {
public:
    // Connects to the display DISPLAY names; Error() says why not.
    FrameWatch();
    ~FrameWatch();
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    const std::string& Error() const { return m_error; }

    // Starts `command` with `environment`, and returns the seconds from the spawn until a window
    // it mapped shows every probe pixel painted; negative with `error` set when that did not
    // happen within a few seconds, or the process then did not end with status 0.
    double SecondsToFrame(const std::vector<std::string>& command,
                          const std::vector<std::string>& environment,
                          const std::vector<ProbePixel>& probes, std::string& error);

private:
    struct Connection;
    Connection* m_x = nullptr;
    std::string m_error;
};

}  // namespace tarvex
