#pragma once
// Where a script's screenshot may go: a script is outside input, and its names must not reach
// files outside the screenshot folder (through "..", an absolute name or a link in the folder).

#include <filesystem>
#include <string>

namespace desktop {

// The file `name` names inside `folder`, or empty with `problem` saying why the name would leave
// the folder. Links already in the folder are followed to see where the file would land.
std::filesystem::path ScreenshotPath(const std::filesystem::path& folder, const std::string& name,
                                     std::string& problem);

}  // namespace desktop
