#pragma once
// Runs a parsed script against a host, frame by frame. The first failed expectation or action
// stops the run with an error naming the line, what was expected and what was seen; so does an
// exception the app logged (and, once the script asks with `fail-on-error`, an error line that
// is not one of the app's expected ones).
//
// Every command the driver knows is one row of one table (script_runner.cpp): its name, its
// argument kinds, its usage line and the handler that runs it. The parser reads a line against
// the row, --help prints the rows.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/script/script_command.h"
#include "desktop/script/script_host.h"

namespace desktop {

class ScriptRunner {
public:
    // One command: `args` is its argument kinds, as script_parser.cpp reads them.
    struct Command {
        std::string_view name;
        std::string_view args;
        std::string_view usage;
        std::string (ScriptRunner::*run)(const ScriptCommand&);
        // For --help, where the usage alone does not say it.
        std::string_view note = {};
    };

    // Every command, in the order --help lists them.
    static std::span<const Command> Commands();
    static const Command* Find(std::string_view name);

    explicit ScriptRunner(ScriptHost& host) : host_(host) {}

    // Nullopt when every line passed.
    std::optional<ScriptError> Run(const std::vector<ScriptCommand>& commands);

private:
    // What the log holds that fails the run: the first exception line, or in strict mode the
    // first unexpected error line; empty when nothing does.
    std::string LogFault() const;
    int FramesFor(double seconds) const;
    void RunSeconds(double seconds);
    void Frame();

    std::string LoadScene(const ScriptCommand& command);
    std::string Wait(const ScriptCommand& command);
    std::string Frames(const ScriptCommand& command);
    std::string Tap(const ScriptCommand& command);
    std::string Press(const ScriptCommand& command);
    std::string Move(const ScriptCommand& command);
    std::string Release(const ScriptCommand& command);
    std::string Drag(const ScriptCommand& command);
    std::string TouchBegin(const ScriptCommand& command);
    std::string TouchMove(const ScriptCommand& command);
    std::string TouchEnd(const ScriptCommand& command);
    std::string Key(const ScriptCommand& command);
    std::string Scroll(const ScriptCommand& command);
    std::string Pause(const ScriptCommand& command);
    std::string Resume(const ScriptCommand& command);
    std::string Set(const ScriptCommand& command);
    std::string Screenshot(const ScriptCommand& command);
    std::string DumpUi(const ScriptCommand& command);
    std::string Positions(const ScriptCommand& command);
    std::string FailOnError(const ScriptCommand& command);
    std::string ExpectLog(const ScriptCommand& command);
    std::string ExpectNoLog(const ScriptCommand& command);
    std::string ExpectPref(const ScriptCommand& command);
    std::string ExpectNoPref(const ScriptCommand& command);
    std::string ExpectActive(const ScriptCommand& command);
    std::string ExpectInactive(const ScriptCommand& command);
    std::string ExpectText(const ScriptCommand& command);
    std::string ExpectEvent(const ScriptCommand& command);
    std::string ExpectScene(const ScriptCommand& command);

    std::string FindLog(const std::string& text, bool wanted);
    // A script position in window pixels, from layout units when the script asked for them.
    engine::Vector2 ToWindow(engine::Vector2 at) const;

    ScriptHost& host_;
    bool strict_ = false;
    bool layoutUnits_ = false;
};

}  // namespace desktop
