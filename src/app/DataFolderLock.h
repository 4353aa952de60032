#pragma once
#include <filesystem>
#include <string>

namespace app {

// One game per data folder: two games on one store would each keep their own copy of the
// values and overwrite the other's progress. An advisory lock on a file in the folder, which
// the kernel drops when the process ends however it ends, so a killed game leaves no stale lock.
class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False, with the reason in `error`, only when another live process holds the folder. A
    // folder where no lock file can be made (read-only, missing) is not refused: the store
    // reports that trouble itself.
    bool Acquire(const std::filesystem::path& folder, std::string& error);
    bool Held() const { return fd_ >= 0; }

    static constexpr const char* kFileName = "citycab.lock";

private:
    int fd_ = -1;
};

}  // namespace app
