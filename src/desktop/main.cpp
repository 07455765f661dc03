// lexibo: the app on a Linux desktop, in a window or headless.

#include <cstdio>
#include <string>
#include <vector>

#include "desktop/app.h"
#include "desktop/command_line.h"
#include "desktop/stand_ins.h"
#include "scenes/build_list.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The word counts only as the first argument. It is handled before the option parser, which
    // never sees it or what follows it.
    if (!args.empty() && args.front() == "notifications") {
        return desktop::ListNotifications({args.begin() + 1, args.end()});
    }
    auto parsed = desktop::ParseCommandLine(args);
    if (parsed.exitCode >= 0) {
        // Requested help goes to stdout, so it can be piped; usage errors go to stderr.
        std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    desktop::App app(std::move(parsed.options), BuildList(), desktop::InstallStandIns);
    return app.Run();
}
