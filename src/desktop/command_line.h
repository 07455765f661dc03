#pragma once
// The lexibo command line.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace desktop {

struct Options {
    bool headless = false;
    std::string script;        // run this driver script, then quit
    std::string dataDir;       // user data; default from XDG
    std::string contentDir;    // content pack; default: the one shipped beside the binary
    std::string settingsFile;  // per-build values and stand-in switches
    int width = 720;
    int height = 1280;
    std::optional<std::uint32_t> seed;
    std::optional<float> fixedDt;  // a fixed frame step instead of the real clock
    std::string screenshotDir = "screenshots";
    int maxFrames = 0;                    // stop after this many frames (0: run until quit)
    std::optional<double> monkeySeconds;  // drive the app with random input for this much game time
};

struct ParsedCommandLine {
    Options options;
    int exitCode = -1;   // >= 0: exit at once with this code (help printed, or a usage error)
    std::string output;  // what to print before exiting (help or usage error)
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace desktop
