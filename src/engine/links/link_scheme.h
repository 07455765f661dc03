#pragma once
// Which links may leave the app for the desktop's opener. A link comes from a settings file, a
// content pack or the environment, and the opener would hand a file: link or a program path to
// whatever the desktop runs for it; only the schemes the setting lists get through:
//   device.link_schemes   schemes separated by spaces or commas (default "https http market")

#include <string>
#include <vector>

namespace engine::Links {

inline constexpr const char* kSchemesKey = "device.link_schemes";
inline constexpr const char* kDefaultSchemes = "https http market";

// The schemes the setting lists, in lower case.
std::vector<std::string> AllowedSchemes();

// Empty when `link` starts with an allowed scheme followed by ':'; otherwise why it is refused
// ("has the scheme ..."), without the link itself: links are per-build values, kept out of logs.
std::string SchemeProblem(const std::string& link);

}  // namespace engine::Links
