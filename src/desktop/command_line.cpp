/*
 * Turns the argument list into Options, or into an exit code and a text to print. CLI11 fills most
 * options directly; size, seed, fixed step and monkey time go through local variables first,
 * because they need a further check or must stay unset when not given. Each early return sets
 * exitCode to 0 or 2, and a result that still has -1 means the app should run.
 */
#include "desktop/command_line.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <filesystem>

#include "desktop/script/script_parser.h"
#include "desktop/settings_help.h"

namespace desktop {

namespace {
// CLI11's ExistingFile lets a FIFO or a device through, and reading one would block for ever.
const CLI::Validator kRegularFile(
    [](const std::string& path) -> std::string {
        // The error_code overload reports through its argument instead of throwing. status()
        // follows symbolic links, so a link to a regular file passes. CLI11 takes an empty string
        // as success and other text as the reason for refusal.
        std::error_code error;
        const auto status = std::filesystem::status(path, error);
        if (!std::filesystem::exists(status)) return "File does not exist: " + path;
        if (!std::filesystem::is_regular_file(status)) return "Not a regular file: " + path;
        return {};
    },
    "FILE");

std::string UsageError(const std::string& problem, const CLI::App& cli) {
    return "lexibo: " + problem + "\n\n" + cli.help();
}
}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    Options& o = parsed.options;
    CLI::App cli{"Lexibo: alphabet stories and a colouring book", "lexibo"};
    cli.footer("Script commands (one a line, # starts a comment):\n" + std::string(ScriptCommandSummary()));
    std::string size;
    std::uint32_t seed = 0;
    float fixedDt = 0;
    bool helpSettings = false;
    cli.add_flag("--help-settings", helpSettings, "Print every setting: name, default, purpose");
    cli.add_flag("--headless", o.headless, "Run without a window (also when there is no display)");
    cli.add_option("--script", o.script, "Run a driver script, then quit")->check(kRegularFile);
    cli.add_option("--data-dir", o.dataDir, "Folder for preferences and other user data");
    cli.add_option("--content", o.contentDir, "Content pack folder")->check(CLI::ExistingDirectory);
    cli.add_option("--settings", o.settingsFile, "Settings file (JSON)")->check(kRegularFile);
    auto* sizeOption = cli.add_option("--size", size, "Window or surface size, WxH (default 720x1280)");
    auto* seedOption = cli.add_option("--seed", seed, "Seed of the random generator");
    auto* dtOption = cli.add_option("--fixed-dt", fixedDt, "Advance every frame by this many seconds")
                         ->check(CLI::Range(0.0001f, 1.0f));
    cli.add_option("--screenshots", o.screenshotDir, "Folder screenshots are written to");
    cli.add_option("--frames", o.maxFrames, "Quit after this many frames")->check(CLI::NonNegativeNumber);
    double monkeySeconds = 0;
    auto* monkeyOption = cli.add_option("--monkey", monkeySeconds,
                                        "Drive every screen with random input for SECONDS of game time")
                             ->check(CLI::Range(1.0, 1.0e6));

    // CLI11's vector overload takes arguments from the back, so they go in last first: {"--seed",
    // "7"} is passed as {"7", "--seed"}.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler has to stay first; otherwise asking
        // for help would end as a usage error with code 2.
        parsed.exitCode = 0;
        parsed.output = cli.help();
        return parsed;
    } catch (const CLI::ParseError& e) {
        parsed.exitCode = 2;
        parsed.output = "lexibo: " + std::string(e.what()) + "\n\n" + cli.help();
        return parsed;
    }
    // Looked at only after a successful parse, so a bad option beside --help-settings is still a
    // usage error. The checks below are skipped.
    if (helpSettings) {
        parsed.exitCode = 0;
        parsed.output = SettingsHelp();
        return parsed;
    }
    if (sizeOption->count() > 0) {
        int w = 0, h = 0;
        char x = 0, extra = 0;
        // Exactly three conversions must succeed. "800x600" fills w, x and h; "800" stops after
        // one, and "800x600px" also fills extra and makes four, so both are refused.
        if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') ||
            w < 16 || h < 16 || w > 8192 || h > 8192) {
            parsed.exitCode = 2;
            parsed.output =
                "lexibo: --size: '" + size + "' is not WxH with sides of 16 to 8192 pixels\n\n" + cli.help();
            return parsed;
        }
        o.width = w;
        o.height = h;
    }
    // count() tells an option that was given from one left at its default: --seed 0 stores a seed
    // of 0, while no --seed leaves the optional empty.
    if (seedOption->count() > 0) o.seed = seed;
    if (dtOption->count() > 0) {
        // A range check lets NaN through: every comparison with it is false.
        if (!std::isfinite(fixedDt)) {
            parsed.exitCode = 2;
            parsed.output =
                UsageError("--fixed-dt: '" + std::to_string(fixedDt) + "' is not a number of seconds", cli);
            return parsed;
        }
        o.fixedDt = fixedDt;
    }
    if (monkeyOption->count() > 0) {
        if (!std::isfinite(monkeySeconds)) {
            parsed.exitCode = 2;
            parsed.output = UsageError("--monkey: not a number of seconds", cli);
            return parsed;
        }
        o.monkeySeconds = monkeySeconds;
    }
    return parsed;
}

}  // namespace desktop
