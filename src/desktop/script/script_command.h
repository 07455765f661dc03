#pragma once
// One line of a driver script: a command name and its arguments, with the line it came from.

#include <string>
#include <vector>

namespace desktop {

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    // The numeric arguments in order, already checked against their ranges when parsed.
    std::vector<double> numbers;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

}  // namespace desktop
