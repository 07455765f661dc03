#pragma once
// Runs a parsed script against a host, frame by frame. The first failed expectation or action
// stops the run with an error naming the line, what was expected and what was seen.

#include <optional>
#include <vector>

#include "desktop/script/script_command.h"
#include "desktop/script/script_host.h"

namespace desktop {

class ScriptRunner {
public:
    explicit ScriptRunner(ScriptHost& host) : host_(host) {}

    // Nullopt when every line passed.
    std::optional<ScriptError> Run(const std::vector<ScriptCommand>& commands);

private:
    std::string Execute(const ScriptCommand& command);
    int FramesFor(double seconds) const;
    void RunSeconds(double seconds);
    std::string Tap(const std::string& name);
    std::string Drag(engine::Vector2 from, engine::Vector2 to, double seconds);
    std::string ExpectLog(const std::string& text, bool wanted);
    std::string ExpectPref(const std::string& key, const std::optional<std::string>& value);
    std::string ExpectText(const std::string& name, const std::string& text);
    std::string ExpectEvent(const ScriptCommand& command);
    // A script position in window pixels, from layout units when the script asked for them.
    engine::Vector2 ToWindow(engine::Vector2 at) const;

    ScriptHost& host_;
    bool layoutUnits_ = false;
};

}  // namespace desktop
