#pragma once
// Paths written in the content pack are relative to the pack and stay inside it.

#include <filesystem>
#include <string>

// `relative` under `packRoot`; throws ContentError (naming `file` and `field`) for an empty or
// absolute path or one that climbs out with "..".
std::filesystem::path ResolvePackPath(const std::filesystem::path& packRoot, const std::string& relative,
                                      const std::string& file, const std::string& field);
