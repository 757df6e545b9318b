// The one-writer rule of the record: an flock(2) on a file beside the database. The program holds
// it for its whole run; each writing command takes it for the length of its change. The kernel
// lets go of it when the holder ends, however it ends, so it never goes stale.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace tarvex {

class WriterLock {
public:
    // Tries to take the lock, creating the lock file (and its directory) when missing, retrying
    // for up to `patience` while another process holds it.
    static WriterLock Take(const std::filesystem::path& lockFile,
                           std::chrono::milliseconds patience = std::chrono::milliseconds{0});

    WriterLock() = default;
    WriterLock(WriterLock&& other) noexcept;
    WriterLock& operator=(WriterLock&& other) noexcept;
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;
    ~WriterLock();

    bool Held() const { return m_fd >= 0; }
    // Another process holds the lock (as opposed to a lock file that cannot be made at all).
    bool Busy() const { return m_busy; }
    // Empty while held; otherwise "<lock file>: <reason>".
    const std::string& Error() const { return m_error; }
    const std::filesystem::path& File() const { return m_file; }

    void Release();

private:
    int m_fd = -1;
    bool m_busy = false;
    std::string m_error;
    std::filesystem::path m_file;
};

}  // namespace tarvex
