// A data directory of the test program's own, so that no test ever reads or writes the record of
// the user who runs the tests: XDG_DATA_HOME names a fresh temporary directory for as long as this
// lives, and the directory goes with it.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace tarvex {

class TemporaryDataHome {
public:
    TemporaryDataHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tarvex-test-data-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary data directory");
        }
        m_directory = pattern;
        const char* before = std::getenv("XDG_DATA_HOME");
        m_hadBefore = before != nullptr;
        if (before) m_before = before;
        setenv("XDG_DATA_HOME", m_directory.c_str(), 1);
    }
    // The environment as it was, and the directory gone.
    ~TemporaryDataHome() {
        if (m_hadBefore) {
            setenv("XDG_DATA_HOME", m_before.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        std::error_code ec;
        std::filesystem::remove_all(m_directory, ec);
    }
    TemporaryDataHome(const TemporaryDataHome&) = delete;
    TemporaryDataHome& operator=(const TemporaryDataHome&) = delete;

    const std::filesystem::path& Directory() const { return m_directory; }

private:
    std::filesystem::path m_directory;
    std::string m_before;
    bool m_hadBefore = false;
};

}  // namespace tarvex
