#pragma once

#include <filesystem>
#include <string>

namespace desktop {

// The user data folder: the one given, else $XDG_DATA_HOME/lexibo, else ~/.local/share/lexibo.
std::filesystem::path ResolveDataFolder(const std::string& given);

}  // namespace desktop
