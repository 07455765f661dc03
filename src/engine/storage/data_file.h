#pragma once
// Files of the user's data folder (the preference database's neighbours: event logs, activated
// remote values, the lock, the child's drawings). Anyone who can write to the folder could plant
// a symbolic link there that makes the app write through it into another file, so these are
// never followed; writes that replace a file go through a temporary file and a rename, so a full
// disk or a crash leaves the old file whole. Problems come back as text naming the file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::DataFile {

// open(2) of `path` without following a link at its end (O_NOFOLLOW, O_CLOEXEC added); -1 with
// `problem` set when it fails, a link saying so plainly.
int OpenNoFollow(const std::filesystem::path& path, int flags, std::string& problem, unsigned mode = 0600);

// The whole of a regular file of at most `maxBytes`; nullopt with `problem` empty when there is
// no file, with `problem` set when it is a link, not a regular file, too large or unreadable.
std::optional<std::string> Read(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                std::string& problem);

// Appends `text` to the file, creating it; false with `problem` on failure.
bool Append(const std::filesystem::path& path, std::string_view text, std::string& problem);

// Replaces the file with `text` all at once: written to a temporary file beside it, synced and
// renamed over it. A link at `path` is refused, not replaced. False with `problem` on failure,
// the old file untouched.
bool WriteAtomically(const std::filesystem::path& path, std::string_view text, std::string& problem);

// Whether files cannot be created in `folder` because its file system is mounted read-only or
// the folder is not writable for us.
bool IsReadOnlyFolder(const std::filesystem::path& folder);

// Whether the file system of `folder` has no room left for even a small file.
bool IsFull(const std::filesystem::path& folder);

// errno as a reason a person understands ("the disk is full", "the folder is read-only", ...).
std::string Reason(int error);

}  // namespace engine::DataFile
