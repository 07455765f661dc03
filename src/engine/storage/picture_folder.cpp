/*
 * Stores each picture as one file in folder_, named after the picture, and reads it back whole.
 * Write fills a temporary file, syncs it and renames it over the old one, so a failed write leaves
 * the earlier picture in place. MoveAside renames a picture to a name with a time stamp, which
 * keeps its bytes and frees its own name. All three first refuse a folder that is itself a link.
 */
#include "engine/storage/picture_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace engine {

namespace {

std::string Errno(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The folder's entry of the renamed file reaches the disk too.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// UTC down to the second, largest unit first, so names sort by time. Two calls within one second
// give the same text, which MoveAside has to allow for.
std::string Stamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// The folder itself may not be a link either: its files would land wherever it points.
bool LinkedFolder(const std::filesystem::path& folder, std::string& problem) {
    struct stat info {};
    // lstat looks at the link itself where stat would follow it. A folder that does not exist yet
    // passes, since Write creates it.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return false;
    problem = folder.string() + " is a symbolic link";
    return true;
}

}  // namespace

std::filesystem::path PictureFolder::PathOf(const std::string& name) const {
    return folder_ / (name + ".picture");
}

PictureFolder::ReadResult PictureFolder::Read(const std::string& name) {
    std::string linked;
    if (LinkedFolder(folder_, linked)) return {ReadStatus::Failed, {}, linked};
    const std::filesystem::path path = PathOf(name);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means a part of the path is not a folder, so no picture can be there; like
        // ENOENT that is Missing, not Failed.
        if (errno == ENOENT || errno == ENOTDIR) return {ReadStatus::Missing, {}, {}};
        if (errno == ELOOP) return {ReadStatus::Failed, {}, path.string() + " is a symbolic link"};
        return {ReadStatus::Failed, {}, Errno("cannot open", path)};
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {ReadStatus::Failed, {}, path.string() + " is not a file"};
    }
    ReadResult result{ReadStatus::Found, {}, {}};
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // Replaces the result, dropping the bytes read so far, and breaks instead of returning
            // so that the descriptor is closed below.
            result = {ReadStatus::Failed, {}, Errno("cannot read", path)};
            break;
        }
        if (got == 0) break;
        result.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return result;
}

bool PictureFolder::Write(const std::string& name, const std::string& bytes, std::string& problem) {
    if (LinkedFolder(folder_, problem)) return false;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        problem = "cannot create " + folder_.string() + ": " + error.message();
        return false;
    }
    const std::filesystem::path path = PathOf(name);
    const std::filesystem::path temporary = folder_ / (name + ".picture.tmp");
    // A leftover of a crash, or anything planted there, goes; unlink never follows a link.
    ::unlink(temporary.c_str());
    // O_EXCL fails if the name was taken again after the unlink, so the bytes go only into a file
    // made here.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = Errno("cannot create", temporary);
        return false;
    }
    // The data has to be on disk before the rename, or a crash could leave the picture's name on
    // an incomplete file.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // The text is made before close, which may change errno.
    if (!written) problem = Errno("cannot write", temporary);
    ::close(fd);
    // rename replaces a symbolic link itself, never the file it points to.
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        problem = Errno("cannot replace", path);
    } else if (written) {
        SyncFolder(folder_);
        return true;
    }
    ::unlink(temporary.c_str());
    return false;
}

std::string PictureFolder::MoveAside(const std::string& name, std::string& problem) {
    if (LinkedFolder(folder_, problem)) return {};
    const std::filesystem::path path = PathOf(name);
    std::filesystem::path aside = folder_ / (name + ".picture.unreadable-" + Stamp());
    // symlink_status counts even a dangling link as taken, and rename would silently replace a
    // file of that name. A second picture of the same name moved within one second thus gets the
    // suffix -2, a third -3.
    for (int n = 2; std::filesystem::symlink_status(aside).type() != std::filesystem::file_type::not_found;
         ++n) {
        aside = folder_ / (name + ".picture.unreadable-" + Stamp() + "-" + std::to_string(n));
    }
    // A link is moved as a link: what it points to is left alone.
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        problem = Errno("cannot move aside", path);
        return {};
    }
    SyncFolder(folder_);
    return aside.string();
}

}  // namespace engine
