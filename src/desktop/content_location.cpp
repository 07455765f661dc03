/*
 * Lists the candidate folders in order of preference and returns the first that passes IsPack, or
 * a problem text naming each folder tried. The first two candidates derive from the binary's path;
 * when that is empty, only the build's folder is tried.
 */
#include "desktop/content_location.h"

#include <system_error>
#include <vector>

namespace desktop {

namespace {
// Without the empty test, an empty folder would turn into the relative path "pack.json" and match
// a file in the current directory.
bool IsPack(const std::filesystem::path& folder) {
    std::error_code error;
    return !folder.empty() && std::filesystem::is_regular_file(folder / "pack.json", error);
}
}  // namespace

ContentLocation FindContent(const std::string& given, const std::filesystem::path& binary,
                            const std::filesystem::path& buildContent) {
    // A given folder is taken as it is: the pack's loaders say what is wrong with it.
    if (!given.empty()) return {given, {}};
    std::vector<std::filesystem::path> candidates;
    if (!binary.empty()) {
        // For /usr/bin/lexibo, beside is /usr/bin, which gives /usr/share/lexibo/content and then
        // /usr/bin/content.
        const auto beside = binary.parent_path();
        candidates.push_back(beside.parent_path() / "share" / "lexibo" / "content");
        candidates.push_back(beside / "content");
    }
    candidates.push_back(buildContent);
    std::string looked;
    for (const auto& folder : candidates) {
        if (IsPack(folder)) return {folder, {}};
        looked += (looked.empty() ? "" : ", ") + folder.string();
    }
    return {{}, "no content pack found (looked in " + looked + "); give one with --content"};
}

std::filesystem::path OwnBinary() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : path;
}

}  // namespace desktop
