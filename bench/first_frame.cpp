/*
 * Times a program's start by watching the X server on a connection of its own. The constructor
 * connects, checks for DAMAGE and asks for news of windows mapped under the root; if any of that
 * fails, m_x stays null and SecondsToFrame hands back the stored error. SecondsToFrame spawns the
 * program, follows map and damage events until the probes match, then closes the window and reaps
 * the process. Runs share one connection and its event queue, so they must follow one another, and
 * the queue is drained before and after each.
 */
#include "first_frame.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

#include "bench_store.h"

namespace tarvex {

namespace {

using Clock = std::chrono::steady_clock;

// Counted from just before the spawn. The error text in SecondsToFrame spells out the same 10 s,
// so change both together.
constexpr auto kFramePatience = std::chrono::seconds{10};
constexpr auto kExitPatience = std::chrono::seconds{10};

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    // Waits for the server's answer. The 0 lets the server create the name if it does not exist
    // yet, and the reply is ours to free.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// The exit status of `pid`, killing it when it does not end in time; -1 unless it exited.
int Reap(pid_t pid) {
    const auto deadline = Clock::now() + kExitPatience;
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child still runs, so the deadline is looked at
    // about every millisecond.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            // A killed child stays a zombie until it is waited for; this wait may block, as
            // SIGKILL cannot be ignored.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

struct FrameWatch::Connection {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    // The server hands out extension event numbers at run time, so this is worked out from its
    // first_event.
    std::uint8_t damageEvent = 0;
    xcb_atom_t protocols = 0;
    xcb_atom_t deleteWindow = 0;

    // True when every probe of `window` has its painted colour.
    bool Painted(xcb_window_t window, const std::vector<ProbePixel>& probes) const {
        for (const ProbePixel& p : probes) {
            xcb_get_image_reply_t* image = xcb_get_image_reply(
                c,
                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(p.x),
                              static_cast<std::int16_t>(p.y), 1, 1, ~0u),
                nullptr);
            if (image == nullptr) return false;  // not viewable (yet), or gone
            const std::uint8_t* data = xcb_get_image_data(image);
            // The pixel's bytes are read as blue, green, red: D4 7F 2A gives 0x2A7FD4. The length
            // is checked first because three bytes are used.
            const bool same =
                xcb_get_image_data_length(image) >= 3 &&
                ((std::uint32_t{data[2]} << 16) | (std::uint32_t{data[1]} << 8) | data[0]) == p.rgb;
            std::free(image);
            if (!same) return false;
        }
        return true;
    }

    // With an empty event mask the message goes to the client that created the window, which may
    // then shut down by itself and give a real exit status.
    void Close(xcb_window_t window) const {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols;
        message.data.data32[0] = deleteWindow;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(c);
    }

    void Drain() const {
        xcb_flush(c);
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) std::free(event);
    }
};

FrameWatch::FrameWatch() {
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns an object even when it fails, so the error has to be asked for, and the
    // object still has to be disconnected.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        m_error = "no X display (DISPLAY: " +
                  std::string(std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "unset") +
                  "); run under xvfb-run";
        return;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
        xcb_disconnect(c);
        m_error = "the X server has no DAMAGE extension";
        return;
    }
    // DAMAGE expects the client to state its version before other requests; the answer itself is
    // not used.
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Moves on to the screen that DISPLAY names, whose root is the one to watch.
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    m_x = new Connection;
    m_x->c = c;
    m_x->root = screens.data->root;
    m_x->damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    m_x->protocols = Atom(c, "WM_PROTOCOLS");
    m_x->deleteWindow = Atom(c, "WM_DELETE_WINDOW");
    // On the root this mask reports the mapping of its direct children, which is how a new window
    // is noticed.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, m_x->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
}

FrameWatch::~FrameWatch() {
    if (m_x != nullptr) xcb_disconnect(m_x->c);
    delete m_x;
}

double FrameWatch::SecondsToFrame(const std::vector<std::string>& command,
                                  const std::vector<std::string>& environment,
                                  const std::vector<ProbePixel>& probes, std::string& error) {
    if (m_x == nullptr) {
        error = m_error;
        return -1;
    }
    xcb_connection_t* c = m_x->c;
    m_x->Drain();
    // Taken after the drain and before the spawn, so the cost of spawning counts and the clearing
    // of old events does not.
    const auto start = Clock::now();
    const pid_t pid = SpawnQuietly(command, environment);
    if (pid < 0) {
        error = "cannot start " + command.front();
        return -1;
    }
    std::map<xcb_window_t, xcb_damage_damage_t> watched;
    xcb_window_t framed = 0;
    auto painted = start;
    const auto deadline = start + kFramePatience;
    const int fd = xcb_get_file_descriptor(c);
    while (framed == 0 && Clock::now() < deadline && !xcb_connection_has_error(c)) {
        // The queue is asked before the socket, because xcb may already have read events that poll
        // would not show. The 100 ms limit lets the loop recheck the deadline and the connection.
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (event == nullptr) {
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, 100);
            continue;
        }
        // The top bit marks events sent by another client; masking it leaves the plain event type.
        const std::uint8_t type = event->response_type & 0x7f;
        xcb_window_t window = 0;
        if (type == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            // Override-redirect windows, such as menus and tooltips, are passed over, and a window
            // mapped again keeps the damage object it has.
            if (!map->override_redirect && !watched.contains(map->window)) {
                window = map->window;
                // Made before the first look, so that no drawing after it goes unreported.
                const xcb_damage_damage_t damage = xcb_generate_id(c);
                xcb_damage_create(c, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                watched[window] = damage;
            }
        } else if (type == m_x->damageEvent) {
            const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (watched.contains(notify->drawable)) {
                window = notify->drawable;
                // At this report level the server speaks up only when the damage goes from empty
                // to non-empty, so it must be emptied to hear of later drawing. Doing so before
                // the probes are read means drawing during the look brings a new report.
                xcb_damage_subtract(c, notify->damage, XCB_NONE, XCB_NONE);
            }
        }
        std::free(event);
        if (window != 0 && m_x->Painted(window, probes)) {
            // Read once the probes have matched, so the figure includes the round trips of that
            // last look.
            painted = Clock::now();
            framed = window;
        }
    }
    for (const auto& [window, damage] : watched) xcb_damage_destroy(c, damage);
    if (framed != 0) m_x->Close(framed);
    xcb_flush(c);
    // A program that showed its frame was asked to close and gets time to exit; one that did not
    // is killed first, so no process outlives the call.
    const int status = framed != 0 ? Reap(pid) : (kill(pid, SIGKILL), Reap(pid));
    m_x->Drain();
    if (framed == 0) {
        error = "no painted frame of " + command.front() + " within 10 s";
        return -1;
    }
    if (status != 0) {
        error = command.front() + " ended with status " + std::to_string(status);
        return -1;
    }
    return std::chrono::duration<double>(painted - start).count();
}

}  // namespace tarvex
