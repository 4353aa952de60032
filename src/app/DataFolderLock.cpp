/*
 * Keeps a second game off a data folder by holding a non-blocking exclusive flock on a file in it.
 * Acquire() opens the file, takes the lock and notes its process id there for the loser's message.
 * The lock decides who holds the folder; the id is just information and may outlast its writer.
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include "engine/log/DebugLog.h"

namespace app {

namespace {

// The holder's process id, as it wrote it; empty when unreadable.
std::string ReadHolder(int fd) {
    char text[32] = {};
    ssize_t n = pread(fd, text, sizeof text - 1, 0);
    std::string_view holder(text, n > 0 ? static_cast<size_t>(n) : 0);
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.remove_suffix(1);
    // Anything but digits gives an empty result, which Acquire() words as "process unknown".
    for (char c : holder)
        if (c < '0' || c > '9') return {};
    return std::string(holder);
}

void WriteHolder(int fd) {
    std::string pid = std::to_string(getpid()) + "\n";
    // Emptied first, because a shorter id would leave old digits behind: "432\n" over "98765\n"
    // would read "432\n5\n", which ReadHolder() rejects.
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        engine::DebugLog::Error("Data folder lock: cannot note this process in it ({})", std::strerror(errno));
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);   // the lock goes with the descriptor; the file stays for the next game
}

bool DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    // A failure here is not lost: the open below then fails too and logs it.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::filesystem::path file = folder / kFileName;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    bool writable = fd >= 0;
    // On a read-only folder an existing lock file still locks: flock needs no write access.
    if (!writable) fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        engine::DebugLog::Error("Data folder {}: no lock file ({}); another game on this folder would not be noticed",
                                folder.string(), std::strerror(errno));
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since reading the holder and closing may change errno.
        int why = errno;
        std::string holder = ReadHolder(fd);
        close(fd);
        if (why == EWOULDBLOCK) {
            error = fmt::format("data folder {} is in use by another CityCab ({}); close that one first",
                                folder.string(), holder.empty() ? "process unknown" : "process " + holder);
            return false;
        }
        engine::DebugLog::Error("Data folder {}: cannot lock {} ({})", folder.string(), file.string(),
                                std::strerror(why));
        return true;
    }
    fd_ = fd;
    if (writable) WriteHolder(fd_);
    return true;
}

}  // namespace app
