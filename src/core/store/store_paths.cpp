/*
 * Builds the paths of the record's directory, database and lock file; nothing here creates them or
 * checks that they exist. DefaultStorePaths prefers an absolute XDG_DATA_HOME, then a home
 * directory from HOME or the password database, and hands the chosen folder to StorePathsIn. An
 * empty path stands for "not found" between the helpers, and only the last step turns it into an
 * error sentence.
 */
#include "core/store/store_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace tarvex {

namespace {

std::filesystem::path AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return {};
    std::filesystem::path path(value);
    // Relative values are to be ignored: they would make the record follow the working directory.
    return path.is_absolute() ? path : std::filesystem::path{};
}

std::filesystem::path HomeDirectory() {
    if (std::filesystem::path home = AbsoluteEnv("HOME"); !home.empty()) return home;
    // sysconf gives -1 when the system names no size, hence the fallback.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    constexpr long kFallbackBufferSize = 16384;
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : kFallbackBufferSize));
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry still returns 0 but leaves `found` null, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

StorePaths StorePathsIn(const std::filesystem::path& directory) {
    return StorePaths{directory, directory / kStoreFileName, directory / kLockFileName};
}

FoundStorePaths DefaultStorePaths() {
    std::filesystem::path dataHome = AbsoluteEnv("XDG_DATA_HOME");
    if (dataHome.empty()) {
        const std::filesystem::path home = HomeDirectory();
        if (home.empty()) {
            return {{},
                    "no data directory: XDG_DATA_HOME is not an absolute path and no home "
                    "directory is known"};
        }
        dataHome = home / ".local" / "share";
    }
    return {StorePathsIn(dataHome / kStoreFolder), {}};
}

}  // namespace tarvex
