#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace desktop {

// The user data folder: the one given, else $XDG_DATA_HOME/lexibo, else ~/.local/share/lexibo.
std::filesystem::path ResolveDataFolder(const std::string& given);

// Holds the data folder for one running app: a second instance on the same folder would read
// the preference database while the first writes it (or find it locked and start as a first
// launch). The lock is an advisory lock on `lexibo.lock` in the folder, released when the
// process ends, also by a crash.
class DataFolderLock {
public:
    // The lock, or null with `problem` saying why (another instance holds it, or the lock file
    // cannot be opened).
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& problem);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace desktop
