#include "desktop/data_folder.h"

#include <cstdlib>

namespace desktop {

std::filesystem::path ResolveDataFolder(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "lexibo";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "lexibo";
    }
    return std::filesystem::current_path() / ".lexibo";
}

}  // namespace desktop
