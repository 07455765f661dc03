/*
 * Plays parsed commands against a ScriptHost in order and stops at the first one that reports a
 * problem. One table ties a command's name to its argument pattern, usage text and handler; the
 * parser reads the same table, so handlers index args and numbers without checking their sizes. A
 * handler returns an empty string on success and a message otherwise. Input handlers run frames
 * after injecting, so the next command meets the result. The position units and the strict flag
 * carry over from one command to the next.
 */
#include "desktop/script/script_runner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/expected_errors.h"
#include "platform/screen.h"

namespace desktop {

namespace {
// The parser checked every number against its range, so these conversions are exact enough and
// never overflow.
float Number(const ScriptCommand& command, std::size_t at) { return static_cast<float>(command.numbers[at]); }
// Takes two neighbouring numbers as x and y, so at is the index of x among the numeric arguments.
engine::Vector2 Point(const ScriptCommand& command, std::size_t at) {
    return {Number(command, at), Number(command, at + 1)};
}
std::string Quote(const std::string& text) { return "\"" + text + "\""; }
// The layout every scene is authored in; its units are the stage's pixels at 720 wide.
constexpr float kLayoutWidth = 720;
// How long a tap waits for its object to come on screen, as a child waits for a button to appear.
constexpr double kTapWaitSeconds = 15;
}  // namespace

std::span<const ScriptRunner::Command> ScriptRunner::Commands() {
    // Argument kinds: w = one word, t = the rest of the line (text), k = key=value pairs (zero or
    // more); numbers, each checked against its range when the script is read: x = a screen
    // coordinate, s = seconds, f = a frame count, i = a touch id, y = a scroll amount;
    // l = a scene name, or its build index when it is all digits.
    using R = ScriptRunner;
    // The pattern decides what a handler may index: "ixx" gives numbers 0 to 2, and "wt" gives
    // args 0 and 1. Change a pattern and its handler together. The static storage keeps the
    // returned span, and the pointers from Find, valid after the call.
    static constexpr Command kCommands[] = {
        {"load-scene", "l", "load-scene NAME|INDEX", &R::LoadScene},
        {"wait", "s", "wait SECONDS", &R::Wait},
        {"frames", "f", "frames N", &R::Frames},
        {"tap", "w", "tap NAME", &R::Tap},
        {"press", "xx", "press X Y", &R::Press},
        {"move", "xx", "move X Y", &R::Move},
        {"release", "xx", "release X Y", &R::Release},
        {"drag", "xxxxs", "drag X1 Y1 X2 Y2 SECONDS", &R::Drag},
        {"touch-begin", "ixx", "touch-begin ID X Y", &R::TouchBegin},
        {"touch-move", "ixx", "touch-move ID X Y", &R::TouchMove},
        {"touch-end", "ixx", "touch-end ID X Y", &R::TouchEnd},
        {"key", "w", "key NAME", &R::Key},
        {"scroll", "y", "scroll DY", &R::Scroll},
        {"pause", "", "pause", &R::Pause},
        {"resume", "", "resume", &R::Resume},
        {"set", "wt", "set KEY VALUE", &R::Set},
        {"screenshot", "w", "screenshot FILE", &R::Screenshot},
        {"dump-ui", "w", "dump-ui FILE", &R::DumpUi, "the interactive elements on screen, as JSON"},
        {"positions", "w", "positions layout|window", &R::Positions,
         "later positions in 720x1280 layout units, or window pixels (the default)"},
        {"fail-on-error", "", "fail-on-error", &R::FailOnError,
         "an error line the app does not expect fails the script"},
        {"expect-log", "t", "expect-log TEXT", &R::ExpectLog},
        {"expect-no-log", "t", "expect-no-log TEXT", &R::ExpectNoLog},
        {"expect-pref", "wt", "expect-pref KEY VALUE", &R::ExpectPref},
        {"expect-no-pref", "w", "expect-no-pref KEY", &R::ExpectNoPref},
        {"expect-active", "w", "expect-active NAME", &R::ExpectActive},
        {"expect-inactive", "w", "expect-inactive NAME", &R::ExpectInactive},
        {"expect-text", "wt", "expect-text NAME TEXT", &R::ExpectText},
        {"expect-event", "wk", "expect-event NAME [key=value ...]", &R::ExpectEvent},
        {"expect-scene", "w", "expect-scene NAME", &R::ExpectScene},
    };
    return kCommands;
}

// Exact, case-sensitive match; null for an unknown name, which the parser turns into a script
// error.
const ScriptRunner::Command* ScriptRunner::Find(std::string_view name) {
    for (const auto& command : Commands()) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

// Later commands are not run after a problem. A command's own message comes before a log fault, so
// when both occur the script reports the command's.
std::optional<ScriptError> ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    for (const auto& command : commands) {
        const Command* kind = Find(command.name);
        const std::string problem = kind ? (this->*kind->run)(command) : "no such command";
        if (!problem.empty()) return ScriptError{command.line, command.name + ": " + problem};
        // The app catches what its components throw and logs it; the script fails there.
        if (auto fault = LogFault(); !fault.empty()) return ScriptError{command.line, fault};
    }
    return std::nullopt;
}

// Rereads all the log lines on each call and returns the first fault. Exceptions count with or
// without strict mode, errors in strict mode unless they are on the expected list.
std::string ScriptRunner::LogFault() const {
    for (const auto& entry : host_.LogLines()) {
        if (entry.type == engine::LogType::Exception) return "the app logged an exception: " + entry.message;
        if (strict_ && entry.type == engine::LogType::Error &&
            !platform::IsExpectedErrorLine(entry.message)) {
            return "the app logged an unexpected error (fail-on-error): " + entry.message;
        }
    }
    return {};
}

int ScriptRunner::FramesFor(double seconds) const {
    // The small slack absorbs float error. With a delta of 0.02f, one second divides to slightly
    // over 50, which ceil alone would turn into 51 frames; less 0.0001 it gives 50.
    const double frames = std::ceil(seconds / host_.frameDelta() - 1e-4);
    // Clamped while still a double, because converting a value too big for int is undefined. The
    // lower bound makes even zero seconds one frame, so callers wanting none must test first.
    return static_cast<int>(std::clamp(frames, 1.0, static_cast<double>(std::numeric_limits<int>::max())));
}

void ScriptRunner::RunSeconds(double seconds) {
    const int frames = FramesFor(seconds);
    for (int i = 0; i < frames; ++i) Frame();
}

void ScriptRunner::Frame() { host_.RunFrame(host_.frameDelta()); }

std::string ScriptRunner::LoadScene(const ScriptCommand& command) {
    std::string problem = host_.LoadScene(command.args[0]);
    // A failed load runs no frame, and the host's message becomes the command's problem.
    if (problem.empty()) Frame();
    return problem;
}

std::string ScriptRunner::Wait(const ScriptCommand& command) {
    // Without this test "wait 0" would still run one frame, the minimum of FramesFor.
    if (command.numbers[0] > 0) RunSeconds(command.numbers[0]);
    return {};
}

std::string ScriptRunner::Frames(const ScriptCommand& command) {
    // The range check made this a whole number; "frames 0" runs none.
    const auto frames = static_cast<long>(command.numbers[0]);
    for (long i = 0; i < frames; ++i) Frame();
    return {};
}

// Maps a script position to window pixels. In layout units a stage at x = 100 and 360 wide has
// scale 0.5, so layout x 200 lands at 200. The width sets the scale for y as well, which keeps
// proportions.
engine::Vector2 ScriptRunner::ToWindow(engine::Vector2 at) const {
    if (!layoutUnits_) return at;
    const engine::Rect stage = engine::Screen::stageRect();
    const float scale = stage.width / kLayoutWidth;
    return {stage.x + at.x * scale, stage.y + at.y * scale};
}

std::string ScriptRunner::Tap(const ScriptCommand& command) {
    const std::string& name = command.args[0];
    // Already in screen pixels, so it does not go through ToWindow and the positions setting has
    // no bearing on taps.
    auto centre = host_.ScreenCentreOf(name);
    // An object that is not there yet (a panel that shows at the end of a clip) is waited for.
    for (int frame = FramesFor(kTapWaitSeconds); !centre && frame > 0; --frame) {
        // Time has to advance for the object to appear, so each failed look costs one frame. With
        // a delta of 0.02 the wait ends after 750 frames.
        Frame();
        centre = host_.ScreenCentreOf(name);
    }
    if (!centre) return "expected an active object " + Quote(name) + " to tap, found none";
    host_.MoveMouse(*centre);
    host_.PressMouse(*centre);
    // Press and release get a frame each; with both in one frame the app would have no frame in
    // which the button is held.
    Frame();
    host_.ReleaseMouse(*centre);
    Frame();
    return {};
}

// Leaves the button down, so a script can follow with move commands and a release of its own.
std::string ScriptRunner::Press(const ScriptCommand& command) {
    host_.PressMouse(ToWindow(Point(command, 0)));
    Frame();
    return {};
}

std::string ScriptRunner::Move(const ScriptCommand& command) {
    host_.MoveMouse(ToWindow(Point(command, 0)));
    Frame();
    return {};
}

std::string ScriptRunner::Release(const ScriptCommand& command) {
    host_.ReleaseMouse(ToWindow(Point(command, 0)));
    Frame();
    return {};
}

std::string ScriptRunner::Drag(const ScriptCommand& command) {
    const engine::Vector2 from = ToWindow(Point(command, 0));
    const engine::Vector2 to = ToWindow(Point(command, 2));
    // At least 1, so the division below is sound. The count covers the movement alone; the press
    // and the release add a frame each.
    const int steps = FramesFor(command.numbers[4]);
    host_.MoveMouse(from);
    host_.PressMouse(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
        // The position comes from i and not from adding up steps, so errors do not build up. Four
        // steps from 0 to 100 visit 25, 50, 75 and 100.
        host_.MoveMouse(engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Frame();
    }
    host_.ReleaseMouse(to);
    Frame();
    return {};
}

std::string ScriptRunner::TouchBegin(const ScriptCommand& command) {
    // The id is number 0, so the point starts at number 1; the same holds for moving and ending a
    // touch.
    host_.TouchBegin(static_cast<int>(command.numbers[0]), ToWindow(Point(command, 1)));
    Frame();
    return {};
}

std::string ScriptRunner::TouchMove(const ScriptCommand& command) {
    host_.TouchMove(static_cast<int>(command.numbers[0]), ToWindow(Point(command, 1)));
    Frame();
    return {};
}

std::string ScriptRunner::TouchEnd(const ScriptCommand& command) {
    host_.TouchEnd(static_cast<int>(command.numbers[0]), ToWindow(Point(command, 1)));
    Frame();
    return {};
}

std::string ScriptRunner::Key(const ScriptCommand& command) {
    const std::string& name = command.args[0];
    // An unknown key ends the command before any frame, and without a release.
    if (!host_.PressKey(name)) return "unknown key " + Quote(name);
    Frame();
    host_.ReleaseKey(name);
    Frame();
    return {};
}

std::string ScriptRunner::Scroll(const ScriptCommand& command) {
    host_.Scroll(Number(command, 0));
    Frame();
    return {};
}

std::string ScriptRunner::Pause(const ScriptCommand&) {
    // A frame runs even after pausing, so the app gets one in the new state.
    host_.Pause(true);
    Frame();
    return {};
}

std::string ScriptRunner::Resume(const ScriptCommand&) {
    host_.Pause(false);
    Frame();
    return {};
}

std::string ScriptRunner::Set(const ScriptCommand& command) {
    // Runs no frame; a change that needs one shows from the next command that runs frames.
    return host_.Set(command.args[0], command.args[1]);
}

std::string ScriptRunner::Screenshot(const ScriptCommand& command) {
    // Also runs no frame of its own, so a script that wants newer content must advance frames
    // first.
    return host_.Screenshot(command.args[0]);
}

std::string ScriptRunner::DumpUi(const ScriptCommand& command) { return host_.DumpUi(command.args[0]); }

std::string ScriptRunner::Positions(const ScriptCommand& command) {
    const std::string& unit = command.args[0];
    // Refused before the assignment, so a wrong unit leaves the current one in force.
    if (unit != "layout" && unit != "window") return "expected layout or window, saw " + Quote(unit);
    layoutUnits_ = unit == "layout";
    return {};
}

// Strict from here on, and for the lines already logged: a script that asks for it wants a run
// with no unexpected error at all.
std::string ScriptRunner::FailOnError(const ScriptCommand&) {
    // Run calls LogFault right after this returns, so an unexpected error logged earlier is
    // reported at this command's line.
    strict_ = true;
    return {};
}

std::string ScriptRunner::ExpectLog(const ScriptCommand& command) { return FindLog(command.args[0], true); }

std::string ScriptRunner::ExpectNoLog(const ScriptCommand& command) {
    return FindLog(command.args[0], false);
}

// Serves both log expectations with one substring search over the whole log, not just the lines
// since the last command. A missing line is reported with the last one logged, an unwanted one
// with the first match.
std::string ScriptRunner::FindLog(const std::string& text, bool wanted) {
    const auto lines = host_.LogLines();
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const engine::LogEntry& line) {
        return line.message.find(text) != std::string::npos;
    });
    if (wanted && found == lines.end()) {
        return "expected a log line containing " + Quote(text) + ", saw " +
               (lines.empty() ? "no lines" : "last line " + Quote(lines.back().message));
    }
    if (!wanted && found != lines.end())
        return "expected no log line containing " + Quote(text) + ", saw " + Quote(found->message);
    return {};
}

std::string ScriptRunner::ExpectPref(const ScriptCommand& command) {
    const std::string& key = command.args[0];
    const std::string& value = command.args[1];
    const auto stored = host_.Preference(key);
    if (!stored) return "expected preference " + Quote(key) + " = " + Quote(value) + ", saw none";
    // Compared as text, so a stored "1.0" does not match an expected "1".
    return *stored == value
               ? ""
               : "expected preference " + Quote(key) + " = " + Quote(value) + ", saw " + Quote(*stored);
}

std::string ScriptRunner::ExpectNoPref(const ScriptCommand& command) {
    const std::string& key = command.args[0];
    const auto stored = host_.Preference(key);
    // Presence is what counts: a key stored with an empty value still fails.
    return stored ? "expected no preference " + Quote(key) + ", saw " + Quote(*stored) : "";
}

std::string ScriptRunner::ExpectActive(const ScriptCommand& command) {
    const std::string& name = command.args[0];
    return host_.IsActive(name) ? "" : "expected " + Quote(name) + " to be active, but it is not";
}

std::string ScriptRunner::ExpectInactive(const ScriptCommand& command) {
    const std::string& name = command.args[0];
    return host_.IsActive(name) ? "expected " + Quote(name) + " to be inactive, but it is active" : "";
}

std::string ScriptRunner::ExpectText(const ScriptCommand& command) {
    const std::string& name = command.args[0];
    const std::string& text = command.args[1];
    const auto shown = host_.TextOf(name);
    // Having no text is kept apart from showing an empty one, which goes on to the comparison
    // below.
    if (!shown) return "expected " + Quote(name) + " to show " + Quote(text) + ", but it has no text";
    return *shown == text ? ""
                          : "expected " + Quote(name) + " to show " + Quote(text) + ", saw " + Quote(*shown);
}

std::string ScriptRunner::ExpectEvent(const ScriptCommand& command) {
    std::vector<std::pair<std::string, std::string>> params;
    for (std::size_t i = 1; i < command.args.size(); ++i) {
        const auto& pair = command.args[i];
        const auto eq = pair.find('=');
        // Split at the first '=', so "a=b=c" gives the key a and the value b=c. The parser has
        // made sure there is one.
        params.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
    }
    std::string seen;
    // The host fills seen, which goes into the message when no event matched.
    if (host_.SawEvent(command.args[0], params, seen)) return {};
    return "expected event " + Quote(command.args[0]) + (params.empty() ? "" : " with the given parameters") +
           ", saw " + (seen.empty() ? "none of that name" : seen);
}

std::string ScriptRunner::ExpectScene(const ScriptCommand& command) {
    // Asks for the scene at this moment and runs no frames, so a scene that changes later must be
    // waited for first.
    const std::string scene = host_.ActiveSceneName();
    return scene == command.args[0] ? ""
                                    : "expected scene " + Quote(command.args[0]) + ", saw " + Quote(scene);
}

}  // namespace desktop
