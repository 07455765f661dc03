/*
 * Opens, reads, appends to and replaces files through POSIX calls, refusing a symbolic link as the
 * last part of the path. The file operations report failure through their result and a problem
 * text, mostly worded by Reason from errno, so errno has to be read before another call can change
 * it. Descriptor closes the file on early returns, while the writers call Close themselves to
 * learn whether closing failed. WriteAtomically depends on its order: write, sync, close, rename,
 * then sync the folder.
 */
#include "engine/storage/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::DataFile {

namespace fs = std::filesystem;

namespace {
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Writes all of `text`, resuming after a short write or a signal.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        // Zero counts as failure too, or the loop could spin without progress.
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // close(2) can report a write the file system could not keep (NFS, a full disk).
    bool Close() {
        const int fd = fd_;
        // Cleared before closing, so the destructor does not close the same number again once it
        // may belong to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};
}  // namespace

std::string Reason(int error) {
    switch (error) {
        case EROFS:
            return "the folder is read-only";
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EACCES:
        case EPERM:
            return "permission denied";
        case EIO:
            return "an input/output error";
        case ELOOP:
            return "it is a symbolic link, and files of the data folder are never followed";
        default:
            return std::strerror(error);
    }
}

int OpenNoFollow(const fs::path& path, int flags, std::string& problem, unsigned mode) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) problem = "cannot open " + Quoted(path) + ": " + Reason(errno);
    return fd;
}

std::optional<std::string> Read(const fs::path& path, std::uintmax_t maxBytes, std::string& problem) {
    problem.clear();
    // O_NONBLOCK: a FIFO planted in the folder must not hang the read.
    const int raw = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (raw < 0) {
        if (errno != ENOENT) problem = "cannot open " + Quoted(path) + ": " + Reason(errno);
        return std::nullopt;
    }
    Descriptor fd(raw);
    struct stat info {};
    // Asked of the open descriptor, not the path, so the answer is about the very file that will
    // be read.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = Quoted(path) + " is not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        problem = Quoted(path) + " is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t got = ::read(fd.get(), text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            problem = "cannot read " + Quoted(path) + ": " + Reason(errno);
            return std::nullopt;
        }
        // The file shrank after fstat; the resize below cuts off the unfilled zeros. One that grew
        // is read up to its earlier size.
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    text.resize(done);
    return text;
}

bool Append(const fs::path& path, std::string_view text, std::string& problem) {
    const int raw = OpenNoFollow(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK, problem);
    if (raw < 0) return false;
    Descriptor fd(raw);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = Quoted(path) + " is not a regular file";
        return false;
    }
    // Close runs only after a full write, and its failure counts as a failed append; otherwise the
    // destructor closes.
    if (!WriteAll(fd.get(), text) || !fd.Close()) {
        problem = "cannot write " + Quoted(path) + ": " + Reason(errno);
        return false;
    }
    return true;
}

bool WriteAtomically(const fs::path& path, std::string_view text, std::string& problem) {
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        problem = "cannot replace " + Quoted(path) + ": " + Reason(ELOOP);
        return false;
    }
    fs::path temporary = path;
    // Beside the target, since rename cannot cross file systems; the process id keeps two running
    // processes from sharing a name. The O_EXCL below needs that name free, hence the unlink.
    temporary += ".part-" + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    const int raw = OpenNoFollow(temporary, O_WRONLY | O_CREAT | O_EXCL, problem);
    if (raw < 0) return false;
    Descriptor fd(raw);
    const bool written = WriteAll(fd.get(), text) && ::fsync(fd.get()) == 0;
    // Saved because Close may overwrite errno before the message is made.
    const int writeError = errno;
    // Close stands first so that it runs even after a failed write. The old file is still in place
    // here.
    if (!fd.Close() || !written) {
        problem = "cannot write " + Quoted(path) + ": " + Reason(written ? errno : writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        problem = "cannot replace " + Quoted(path) + ": " + Reason(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself is durable once the folder is synced.
    if (const int folder = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool IsReadOnlyFolder(const fs::path& folder) {
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) == 0 && (info.f_flag & ST_RDONLY)) return true;
    // access also fails for reasons such as a missing folder, which do not count as read-only.
    return ::access(folder.c_str(), W_OK) != 0 && (errno == EROFS || errno == EACCES || errno == EPERM);
}

bool IsFull(const fs::path& folder) {
    constexpr unsigned long long kRoom = 64 * 1024;
    struct statvfs info {};
    // A file system that cannot be asked is not reported as full.
    if (::statvfs(folder.c_str(), &info) != 0) return false;
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize: 15 blocks of
    // 4096 are 61440 bytes, under 65536, so full; 16 are just enough.
    return static_cast<unsigned long long>(info.f_bavail) * info.f_frsize < kRoom;
}

}  // namespace engine::DataFile
