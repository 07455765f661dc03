/*
 * Checks a screenshot name in two stages: first its text alone, then the place it reaches on disk.
 * Each refusal fills the problem text and returns an empty path.
 */
#include "desktop/screenshot_name.h"

#include <algorithm>

namespace desktop {

namespace fs = std::filesystem;

namespace {
// Compares whole path components, so "shots2" is not inside "shots" although the text begins
// alike. The folder itself does not count as inside, since a file must follow it.
bool IsInside(const fs::path& file, const fs::path& folder) {
    const auto [end, at] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return end == folder.end() && at != file.end();
}
}  // namespace

fs::path ScreenshotPath(const fs::path& folder, const std::string& name, std::string& problem) {
    const fs::path relative(name);
    const auto quoted = "\"" + name + "\"";
    if (name.empty() || relative.filename().empty()) {
        problem = "the screenshot name " + quoted + " names no file";
        return {};
    }
    if (relative.is_absolute() || relative.has_root_name()) {
        problem = "the screenshot name " + quoted + " is absolute; names are inside the screenshot folder";
        return {};
    }
    if (std::any_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".."; })) {
        problem = "the screenshot name " + quoted + " climbs out of the screenshot folder with \"..\"";
        return {};
    }
    // Where the file lands once every link on the way (the folder's own included) is followed.
    std::error_code error;
    // The weak form accepts a path whose last parts do not exist yet, as is usual for a new
    // screenshot.
    const fs::path root = fs::weakly_canonical(fs::absolute(folder, error), error);
    const fs::path landing = error ? fs::path() : fs::weakly_canonical(root / relative, error);
    if (error) {
        problem = "cannot tell where the screenshot " + quoted + " would go: " + error.message();
        return {};
    }
    if (!IsInside(landing, root)) {
        problem = "the screenshot name " + quoted + " leads through a link to " + landing.string() +
                  ", outside the screenshot folder";
        return {};
    }
    // The caller gets the path as joined, with links unresolved; landing serves the check alone.
    return folder / relative;
}

}  // namespace desktop
