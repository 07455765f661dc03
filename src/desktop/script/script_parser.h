#pragma once
// Reads a driver script: one command a line, `#` starts a comment, arguments separated by
// spaces; a trailing text argument may be quoted. Every line is checked before anything runs.

#include <string_view>
#include <variant>
#include <vector>

#include "desktop/script/script_command.h"

namespace desktop {

using ParsedScript = std::variant<std::vector<ScriptCommand>, ScriptError>;

ParsedScript ParseScript(std::string_view text);

// The commands the driver knows, with their argument patterns, for --help.
std::string_view ScriptCommandSummary();

}  // namespace desktop
