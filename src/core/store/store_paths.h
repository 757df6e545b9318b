// Where the user's record lives: $XDG_DATA_HOME/tarvex/, or ~/.local/share/tarvex/ when that is
// unset, empty or relative.
#pragma once

#include <filesystem>
#include <string>

namespace tarvex {

inline constexpr const char* kStoreFolder = "tarvex";
inline constexpr const char* kStoreFileName = "record.sqlite";
inline constexpr const char* kLockFileName = "record.lock";

struct StorePaths {
    std::filesystem::path directory;
    std::filesystem::path file;  // the SQLite database
    std::filesystem::path lock;  // the writer lock beside it
};

StorePaths StorePathsIn(const std::filesystem::path& directory);

struct FoundStorePaths {
    StorePaths paths;
    // A sentence when no data directory can be found (no absolute XDG_DATA_HOME and no home
    // directory); the paths are then empty. Empty when they were found.
    std::string error;
};

// From the environment.
FoundStorePaths DefaultStorePaths();

}  // namespace tarvex
