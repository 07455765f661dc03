#pragma once
// The monkey soak: random taps, drags, pinches, keys, scrolls, pauses and resumes, and a network
// that comes and goes, for a span of game time, on whatever screens the app has. It finds what to press
// generically, from the controls on screen at that moment (interactable selectables: buttons, toggles, the
// ad's close button; and pointer triggers: drawing areas, pagers), so new screens are covered as they come.
// It fails on an error or exception line that is not one of the app's expected ones; a crash or
// a sanitizer report ends the process on its own.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "desktop/script/script_host.h"
#include "platform/console.h"

namespace desktop {

// Something on screen the monkey can press: its centre and half its size, in screen pixels.
struct MonkeyTarget {
    engine::Vector2 centre;
    engine::Vector2 halfSize;
    bool dragArea = false;  // a pointer trigger: dragged across as often as tapped
};

struct MonkeyReport {
    double gameSeconds = 0;
    long frames = 0;
    long taps = 0;
    long controlTaps = 0;
    long drags = 0;
    long pinches = 0;
    long keys = 0;
    long scrolls = 0;
    long pauses = 0;
    long networkSwitches = 0;
    std::vector<std::string> scenes;  // the scenes it saw, in the order first seen
    std::optional<std::string> failure;
};

class Monkey {
public:
    using TargetFinder = std::function<std::vector<MonkeyTarget>()>;
    using Progress = std::function<void(const MonkeyReport&)>;

    Monkey(ScriptHost& host, TargetFinder findTargets, std::uint32_t seed, engine::Vector2 screen);

    // Acts until `seconds` of game time have passed or a line fails it; `progress` is told about
    // every tenth of the way.
    MonkeyReport Run(double seconds, const Progress& progress = {});

    // Feed every console line here (the caller owns the console listener).
    void Heard(const engine::LogEntry& entry);

private:
    void Act();
    void Frames(int count);
    void Wait(double seconds);
    void TapControl();
    void TapAt(engine::Vector2 at);
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps);
    void DragAcross(const MonkeyTarget& target);
    void Pinch();
    void PressKey();
    void Scroll();
    void PauseAndResume();
    void SwitchNetwork();
    engine::Vector2 RandomPoint();
    engine::Vector2 PointIn(const MonkeyTarget& target);
    double Uniform(double low, double high);
    int Below(int count);
    void NoteScene();

    ScriptHost& host_;
    TargetFinder findTargets_;
    std::mt19937 random_;
    engine::Vector2 screen_;
    MonkeyReport report_;
};

// The targets of the running world: every interactable selectable and every pointer trigger on
// an active object that is on screen.
std::vector<MonkeyTarget> FindMonkeyTargets();

}  // namespace desktop
