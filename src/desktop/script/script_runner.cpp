#include "desktop/script/script_runner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/screen.h"

namespace desktop {

namespace {
// The parser checked every number against its range, so these conversions are exact enough and
// never overflow.
float Number(const ScriptCommand& command, std::size_t at) { return static_cast<float>(command.numbers[at]); }
engine::Vector2 Point(const ScriptCommand& command, std::size_t at) {
    return {Number(command, at), Number(command, at + 1)};
}
// The layout every scene is authored in; its units are the stage's pixels at 720 wide.
constexpr float kLayoutWidth = 720;
std::string Quote(const std::string& text) { return "\"" + text + "\""; }
}  // namespace

std::optional<ScriptError> ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    for (const auto& command : commands) {
        const std::string problem = Execute(command);
        if (!problem.empty()) return ScriptError{command.line, command.name + ": " + problem};
    }
    return std::nullopt;
}

engine::Vector2 ScriptRunner::ToWindow(engine::Vector2 at) const {
    if (!layoutUnits_) return at;
    const engine::Rect stage = engine::Screen::stageRect();
    const float scale = stage.width / kLayoutWidth;
    return {stage.x + at.x * scale, stage.y + at.y * scale};
}

int ScriptRunner::FramesFor(double seconds) const {
    const double frames = std::ceil(seconds / host_.frameDelta() - 1e-4);
    return static_cast<int>(std::clamp(frames, 1.0, static_cast<double>(std::numeric_limits<int>::max())));
}

void ScriptRunner::RunSeconds(double seconds) {
    const float dt = host_.frameDelta();
    const int frames = FramesFor(seconds);
    for (int i = 0; i < frames; ++i) host_.RunFrame(dt);
}

std::string ScriptRunner::Execute(const ScriptCommand& command) {
    const auto& name = command.name;
    const auto& args = command.args;
    const float dt = host_.frameDelta();
    if (name == "load-scene") {
        std::string problem = host_.LoadScene(args[0]);
        if (problem.empty()) host_.RunFrame(dt);
        return problem;
    }
    if (name == "wait") {
        if (command.numbers[0] > 0) RunSeconds(command.numbers[0]);
        return {};
    }
    if (name == "frames") {
        const auto frames = static_cast<long>(command.numbers[0]);
        for (long i = 0; i < frames; ++i) host_.RunFrame(dt);
        return {};
    }
    if (name == "tap") return Tap(args[0]);
    if (name == "positions") {
        layoutUnits_ = args[0] == "layout";
        return args[0] == "layout" || args[0] == "window" ? "" : "expected layout or window, saw " + Quote(args[0]);
    }
    if (name == "press" || name == "move" || name == "release") {
        const auto at = ToWindow(Point(command, 0));
        if (name == "press") host_.PressMouse(at);
        if (name == "move") host_.MoveMouse(at);
        if (name == "release") host_.ReleaseMouse(at);
        host_.RunFrame(dt);
        return {};
    }
    if (name == "drag") return Drag(ToWindow(Point(command, 0)), ToWindow(Point(command, 2)), command.numbers[4]);
    if (name == "touch-begin" || name == "touch-move" || name == "touch-end") {
        const int id = static_cast<int>(command.numbers[0]);
        const auto at = ToWindow(Point(command, 1));
        if (name == "touch-begin") host_.TouchBegin(id, at);
        if (name == "touch-move") host_.TouchMove(id, at);
        if (name == "touch-end") host_.TouchEnd(id, at);
        host_.RunFrame(dt);
        return {};
    }
    if (name == "key") {
        if (!host_.PressKey(args[0])) return "unknown key " + Quote(args[0]);
        host_.RunFrame(dt);
        host_.ReleaseKey(args[0]);
        host_.RunFrame(dt);
        return {};
    }
    if (name == "scroll") {
        host_.Scroll(Number(command, 0));
        host_.RunFrame(dt);
        return {};
    }
    if (name == "pause" || name == "resume") {
        host_.Pause(name == "pause");
        host_.RunFrame(dt);
        return {};
    }
    if (name == "set") return host_.Set(args[0], args[1]);
    if (name == "screenshot") return host_.Screenshot(args[0]);
    if (name == "dump-ui") return host_.DumpUi(args[0]);
    if (name == "expect-log") return ExpectLog(args[0], true);
    if (name == "expect-no-log") return ExpectLog(args[0], false);
    if (name == "expect-pref") return ExpectPref(args[0], args[1]);
    if (name == "expect-no-pref") return ExpectPref(args[0], std::nullopt);
    if (name == "expect-active") {
        return host_.IsActive(args[0]) ? "" : "expected " + Quote(args[0]) + " to be active, but it is not";
    }
    if (name == "expect-inactive") {
        return host_.IsActive(args[0]) ? "expected " + Quote(args[0]) + " to be inactive, but it is active"
                                       : "";
    }
    if (name == "expect-text") return ExpectText(args[0], args[1]);
    if (name == "expect-event") return ExpectEvent(command);
    if (name == "expect-scene") {
        const std::string scene = host_.ActiveSceneName();
        return scene == args[0] ? "" : "expected scene " + Quote(args[0]) + ", saw " + Quote(scene);
    }
    return "no such command";
}

std::string ScriptRunner::Tap(const std::string& name) {
    const auto centre = host_.ScreenCentreOf(name);
    if (!centre) return "expected an active object " + Quote(name) + " to tap, found none";
    const float dt = host_.frameDelta();
    host_.MoveMouse(*centre);
    host_.PressMouse(*centre);
    host_.RunFrame(dt);
    host_.ReleaseMouse(*centre);
    host_.RunFrame(dt);
    return {};
}

std::string ScriptRunner::Drag(engine::Vector2 from, engine::Vector2 to, double seconds) {
    const float dt = host_.frameDelta();
    const int steps = FramesFor(seconds);
    host_.MoveMouse(from);
    host_.PressMouse(from);
    host_.RunFrame(dt);
    for (int i = 1; i <= steps; ++i) {
        host_.MoveMouse(engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        host_.RunFrame(dt);
    }
    host_.ReleaseMouse(to);
    host_.RunFrame(dt);
    return {};
}

std::string ScriptRunner::ExpectLog(const std::string& text, bool wanted) {
    const auto lines = host_.LogLines();
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
    if (wanted && found == lines.end()) {
        return "expected a log line containing " + Quote(text) + ", saw " +
               (lines.empty() ? "no lines" : "last line " + Quote(lines.back()));
    }
    if (!wanted && found != lines.end())
        return "expected no log line containing " + Quote(text) + ", saw " + Quote(*found);
    return {};
}

std::string ScriptRunner::ExpectPref(const std::string& key, const std::optional<std::string>& value) {
    const auto stored = host_.Preference(key);
    if (!value) return stored ? "expected no preference " + Quote(key) + ", saw " + Quote(*stored) : "";
    if (!stored) return "expected preference " + Quote(key) + " = " + Quote(*value) + ", saw none";
    return *stored == *value
               ? ""
               : "expected preference " + Quote(key) + " = " + Quote(*value) + ", saw " + Quote(*stored);
}

std::string ScriptRunner::ExpectText(const std::string& name, const std::string& text) {
    const auto shown = host_.TextOf(name);
    if (!shown) return "expected " + Quote(name) + " to show " + Quote(text) + ", but it has no text";
    return *shown == text ? ""
                          : "expected " + Quote(name) + " to show " + Quote(text) + ", saw " + Quote(*shown);
}

std::string ScriptRunner::ExpectEvent(const ScriptCommand& command) {
    std::vector<std::pair<std::string, std::string>> params;
    for (std::size_t i = 1; i < command.args.size(); ++i) {
        const auto& pair = command.args[i];
        const auto eq = pair.find('=');
        params.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
    }
    std::string seen;
    if (host_.SawEvent(command.args[0], params, seen)) return {};
    return "expected event " + Quote(command.args[0]) + (params.empty() ? "" : " with the given parameters") +
           ", saw " + (seen.empty() ? "none of that name" : seen);
}

}  // namespace desktop
