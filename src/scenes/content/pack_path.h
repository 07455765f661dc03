#pragma once
// Paths written in the content pack are relative to the pack and stay inside it, also through
// symbolic links: a link inside the pack that leads elsewhere is refused like a path with "..".

#include <cstdint>
#include <filesystem>
#include <string>

#include "scenes/content/content_limits.h"

// `relative` under `packRoot`, with every symbolic link resolved. Throws ContentError (naming
// `file` and `field`) for an empty or absolute path, one that climbs out with "..", or one whose
// real location is outside the pack's real root.
std::filesystem::path ResolvePackPath(const std::filesystem::path& packRoot, const std::string& relative,
                                      const std::string& file, const std::string& field);

// The regular file at pack path `relative`, resolved as above, of at most `maxBytes` bytes. A
// missing file, a folder, a FIFO or a device is a ContentError; `what` names the file in messages
// ("the clip").
std::filesystem::path RequirePackFile(const std::filesystem::path& packRoot, const std::string& relative,
                                      const std::string& file, const std::string& field,
                                      const std::string& what,
                                      std::uintmax_t maxBytes = PackLimits::kMediaFileBytes);
