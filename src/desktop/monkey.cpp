/*
 * Plays random input into a ScriptHost, one whole action after another, until enough frames have
 * run or a failure is noted. Run loops over Act, which draws an action; the actions send their
 * input and let Frames advance the game and the frame count. Heard works from the side: it stores
 * the failure in report_, which both Run and Frames test. Choices all draw from the one seeded
 * generator, so adding or reordering a draw changes what a given seed plays.
 */
#include "desktop/monkey.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/engine/instantiate.h"
#include "platform/expected_errors.h"
#include "platform/ui.h"

namespace desktop {

namespace {
constexpr std::array<const char*, 5> kKeys{"escape", "return", "space", "left", "right"};

// The last pixel is size - 1, so on a 1280 wide screen x stays within 0 to 1279. The screen must
// be at least one pixel each way, as std::clamp needs its low bound not above its high one.
engine::Vector2 Clamp(engine::Vector2 point, engine::Vector2 screen) {
    return {std::clamp(point.x, 0.0f, screen.x - 1), std::clamp(point.y, 0.0f, screen.y - 1)};
}
}  // namespace

// The host is held by reference and must outlive the monkey.
Monkey::Monkey(ScriptHost& host, TargetFinder findTargets, std::uint32_t seed, engine::Vector2 screen)
    : host_(host), findTargets_(std::move(findTargets)), random_(seed), screen_(screen) {}

void Monkey::Heard(const engine::LogEntry& entry) {
    // The first failure is kept, so later lines cannot hide what went wrong first.
    if (report_.failure) return;
    // Exceptions fail the run without a look at the expected lines; that list excuses plain errors
    // only.
    if (entry.type == engine::LogType::Exception) {
        report_.failure = "an exception was logged: " + entry.message;
    } else if (entry.type == engine::LogType::Error && !platform::IsExpectedErrorLine(entry.message)) {
        report_.failure = "an unexpected error was logged: " + entry.message;
    }
}

MonkeyReport Monkey::Run(double seconds, const Progress& progress) {
    const double dt = host_.frameDelta();
    // Time is counted in whole frames: 60 seconds at a delta of 1/64 gives 3840. An action under
    // way is not cut short at the total, so the run may end some frames beyond it.
    const long total = static_cast<long>(seconds / dt);
    long nextProgress = total / 10;
    NoteScene();
    while (report_.frames < total && !report_.failure) {
        Act();
        NoteScene();
        if (progress && report_.frames >= nextProgress) {
            report_.gameSeconds = static_cast<double>(report_.frames) * dt;
            progress(report_);
            // The step is at least 1, so the threshold still moves when the total is below ten
            // frames. An action that passes several tenths yields one report, and the following
            // actions catch up.
            nextProgress += std::max(1L, total / 10);
        }
    }
    report_.gameSeconds = static_cast<double>(report_.frames) * dt;
    return report_;
}

void Monkey::Act() {
    // The thresholds are cumulative, so each action's share is the gap to the one before: taps on
    // controls 40 in 100, drags 8 (50 to 57), pinches 3 (58 to 60). Rolls from 74 up, 26 in 100,
    // wait.
    const int roll = Below(100);
    if (roll < 40) return TapControl();
    if (roll < 50) return TapAt(RandomPoint());
    if (roll < 58) return Drag(RandomPoint(), RandomPoint(), 2 + Below(20));
    if (roll < 61) return Pinch();
    if (roll < 66) return PressKey();
    if (roll < 71) return Scroll();
    if (roll < 73) return PauseAndResume();
    if (roll < 74) return SwitchNetwork();
    Wait(Uniform(0.1, 3.0));
}

void Monkey::Frames(int count) {
    // Once a failure is noted no further frame runs, but the calling action still goes on to send
    // its release, so no button, key or touch stays held.
    for (int i = 0; i < count && !report_.failure; ++i) {
        host_.RunFrame(host_.frameDelta());
        ++report_.frames;
    }
}

// Runs at least one frame, even when the time is shorter than the frame delta.
void Monkey::Wait(double seconds) { Frames(std::max(1, static_cast<int>(seconds / host_.frameDelta()))); }

void Monkey::TapControl() {
    // Targets are looked up anew for each tap, as the last action may have changed the screen.
    // Without a finder, or with nothing found, the tap goes to a random point.
    const auto targets = findTargets_ ? findTargets_() : std::vector<MonkeyTarget>{};
    if (targets.empty()) return TapAt(RandomPoint());
    const MonkeyTarget& target = targets[static_cast<std::size_t>(Below(static_cast<int>(targets.size())))];
    if (target.dragArea && Below(2) == 0) return DragAcross(target);
    ++report_.controlTaps;
    TapAt(PointIn(target));
}

void Monkey::TapAt(engine::Vector2 at) {
    ++report_.taps;
    host_.MoveMouse(at);
    host_.PressMouse(at);
    // The press lasts one to three frames, and one more after the release lets the app handle it
    // before the next action.
    Frames(1 + Below(3));
    host_.ReleaseMouse(at);
    Frames(1);
}

void Monkey::Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
    ++report_.drags;
    host_.MoveMouse(from);
    host_.PressMouse(from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 to steps puts the last move exactly on the end point: four steps go to
        // 0.25, 0.5, 0.75 and 1 of the way.
        host_.MoveMouse(engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Frames(1);
    }
    host_.ReleaseMouse(to);
    Frames(1);
}

void Monkey::DragAcross(const MonkeyTarget& target) { Drag(PointIn(target), PointIn(target), 3 + Below(30)); }

// Two fingers move on a horizontal line through the centre, each `spread` away from it. From 40 to
// 100 in three steps the spread is 60, 80, 100; a smaller `to` pinches inwards. Near an edge,
// Clamp holds a finger at the border while the other goes on.
void Monkey::Pinch() {
    ++report_.pinches;
    const engine::Vector2 centre = RandomPoint();
    const float from = static_cast<float>(Uniform(10, 80));
    const float to = static_cast<float>(Uniform(10, 300));
    const int steps = 3 + Below(10);
    host_.TouchBegin(0, Clamp({centre.x - from, centre.y}, screen_));
    host_.TouchBegin(1, Clamp({centre.x + from, centre.y}, screen_));
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        const float spread = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        host_.TouchMove(0, Clamp({centre.x - spread, centre.y}, screen_));
        host_.TouchMove(1, Clamp({centre.x + spread, centre.y}, screen_));
        Frames(1);
    }
    host_.TouchEnd(0, Clamp({centre.x - to, centre.y}, screen_));
    host_.TouchEnd(1, Clamp({centre.x + to, centre.y}, screen_));
    Frames(1);
}

// Escape comes up six times in ten: half from the first draw, and a fifth of the other half from
// the list.
void Monkey::PressKey() {
    ++report_.keys;
    // Mostly the back key, which closes popups and leaves screens.
    const char* key =
        Below(2) == 0 ? "escape" : kKeys[static_cast<std::size_t>(Below(static_cast<int>(kKeys.size())))];
    host_.PressKey(key);
    Frames(1);
    host_.ReleaseKey(key);
    Frames(1);
}

void Monkey::Scroll() {
    ++report_.scrolls;
    host_.MoveMouse(RandomPoint());
    host_.Scroll(static_cast<float>(Uniform(-5, 5)));
    Frames(1);
}

void Monkey::PauseAndResume() {
    ++report_.pauses;
    host_.Pause(true);
    // Frames keep being run while paused, so the app's paused state is exercised too.
    Frames(1 + Below(30));
    host_.Pause(false);
    Frames(1);
}

// The connection comes and goes, so the no-connection prompt shows too.
void Monkey::SwitchNetwork() {
    ++report_.networkSwitches;
    constexpr std::array<const char*, 3> kNetworks{"reachable", "carrier", "none"};
    // The draw ignores the current setting, so a switch may pick the same network again.
    host_.Set("device.network",
              kNetworks[static_cast<std::size_t>(Below(static_cast<int>(kNetworks.size())))]);
    Frames(1);
}

engine::Vector2 Monkey::RandomPoint() {
    return {static_cast<float>(Uniform(0, screen_.x - 1)), static_cast<float>(Uniform(0, screen_.y - 1))};
}

engine::Vector2 Monkey::PointIn(const MonkeyTarget& target) {
    // Stays within 90% of the half size, off the very border: a half width of 50 gives offsets up
    // to 45. The clamp then serves targets that reach past the screen's edge.
    const engine::Vector2 offset{static_cast<float>(Uniform(-1, 1)) * target.halfSize.x * 0.9f,
                                 static_cast<float>(Uniform(-1, 1)) * target.halfSize.y * 0.9f};
    return Clamp({target.centre.x + offset.x, target.centre.y + offset.y}, screen_);
}

double Monkey::Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
}

// The distribution includes both ends, hence count - 1: Below(3) gives 0, 1 or 2. The count must
// be at least 1, which is why TapControl tests for an empty list first.
int Monkey::Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

void Monkey::NoteScene() {
    const std::string scene = host_.ActiveSceneName();
    // Runs between actions, so a scene that comes and goes within one action is not listed.
    if (std::find(report_.scenes.begin(), report_.scenes.end(), scene) == report_.scenes.end()) {
        report_.scenes.push_back(scene);
    }
}

std::vector<MonkeyTarget> FindMonkeyTargets() {
    std::vector<MonkeyTarget> targets;
    auto* events = engine::EventSystem::current();
    if (!events) return targets;
    const auto add = [&](engine::Component* component, bool dragArea) {
        engine::GameObject* object = component->gameObject();
        const auto centre = events->ScreenCenterOf(object);
        if (!centre) return;
        // Used for objects without a rectangle, which have no corners to measure.
        engine::Vector2 half{20, 20};
        if (auto* rect = object->transform()->asRect()) {
            engine::Vector3 corners[4];
            rect->GetWorldCorners(corners);
            // Corners 0 and 2 are diagonal opposites: x at 100 and 300 gives a half width of 100.
            // The absolute value covers mirrored rectangles, and the minimum of 1 covers collapsed
            // ones.
            half = {std::max(1.0f, std::abs(corners[2].x - corners[0].x) / 2),
                    std::max(1.0f, std::abs(corners[2].y - corners[0].y) / 2)};
        }
        targets.push_back({*centre, half, dragArea});
    };
    for (auto* selectable : engine::FindObjectsOfType<engine::Selectable>()) {
        if (selectable->IsInteractable()) add(selectable, false);
    }
    // An object that carries several of these components is added once for each, and so is drawn
    // more often.
    for (auto* trigger : engine::FindObjectsOfType<engine::EventTrigger>()) add(trigger, true);
    for (auto* scroll : engine::FindObjectsOfType<engine::ScrollRect>()) add(scroll, true);
    return targets;
}

}  // namespace desktop
