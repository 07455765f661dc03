/*
 * Drives an engine world by hand: a test loads a scene, runs frames with a chosen time step and
 * taps controls through the same input feed the event system reads. Meanwhile the process-wide
 * console captures what is logged. ExpectLogged and the lookups of error lines note what the test
 * knows about, and when the world is destroyed CheckLog compares those notes with the captured
 * lines and fails the test over the rest.
 */
#include "support/test_world.h"

#include <algorithm>

#include "engine/ui/bring_into_view.h"
#include "platform/expected_errors.h"
#include "platform/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

namespace testing_world {

TestWorld::TestWorld(std::vector<engine::BuildListEntry> scenes, std::uint32_t seed) {
    auto& console = engine::Console::Instance();
    // The console is made ready before the world exists, so lines logged during its creation are
    // captured, and those of an earlier test are dropped.
    console.SetEnabled(true);
    console.SetEcho(false);
    console.SetCapture(true);
    console.ClearCaptured();
    engine::WorldOptions options;
    options.virtualClock = true;
    options.seed = seed;
    world_ = std::make_unique<engine::World>(std::move(options));
    // Appended, so the given scenes keep their build indices.
    scenes.push_back({"__empty__", [] {}});
    world_->SetBuildList(std::move(scenes));
}

TestWorld::~TestWorld() {
    // The world goes first so that errors logged during its shutdown are checked too; the captured
    // lines may be cleared only after CheckLog has read them.
    world_.reset();
    CheckLog();
    auto& console = engine::Console::Instance();
    console.SetCapture(false);
    console.ClearCaptured();
    console.SetEcho(true);
    console.SetEnabled(true);
}

void TestWorld::Load(const std::string& name) {
    const int index = world_->BuildIndexOf(name);
    ASSERT_GE(index, 0) << "no scene named " << name;
    ASSERT_TRUE(world_->LoadSceneNow(index));
}

void TestWorld::LoadEmpty() { Load("__empty__"); }

void TestWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world_->RunFrame(dt);
}

void TestWorld::StepSeconds(float seconds, float dt) {
    // The small margin absorbs rounding: if the steps of one second add up to 0.9999999, no extra
    // frame is run. Zero seconds run no frame.
    const double until = world_->clock().realtime + seconds - 1e-6;
    while (world_->clock().realtime < until) world_->RunFrame(dt);
}

std::string TestWorld::ActiveSceneName() const {
    auto* scene = world_->activeScene();
    return scene ? scene->name() : "";
}

bool TestWorld::Logged(engine::LogType type, const std::string& message) const {
    return CountLogged(type, message) > 0;
}

int TestWorld::CountLogged(engine::LogType type, const std::string& message) const {
    // Asking about an error line also excuses it in CheckLog, whatever the count turns out to be.
    if (type == engine::LogType::Error || type == engine::LogType::Exception) lookedFor_.push_back(message);
    return console().CountLines(type, message);
}

bool TestWorld::StepUntilScene(const std::string& name, float seconds) {
    // Looks before stepping, so a scene that is already active costs no frame. The limit is
    // counted in frames and not read from a clock, so the loop ends even while the app is paused.
    for (float waited = 0; waited < seconds; waited += kFrame) {
        if (ActiveSceneName() == name) return true;
        Step();
    }
    return ActiveSceneName() == name;
}

void TestWorld::ExpectLogged(std::string fragment) { expectedLines_.push_back(std::move(fragment)); }

void TestWorld::CheckLog() const {
    std::vector<bool> seen(expectedLines_.size(), false);
    for (const auto& entry : console().Captured()) {
        if (entry.type != engine::LogType::Error && entry.type != engine::LogType::Exception) continue;
        bool declared = false;
        for (std::size_t i = 0; i < expectedLines_.size(); ++i) {
            // Fragments match anywhere in a line. The loop does not stop at the first match, so
            // one line can satisfy several fragments.
            if (entry.message.find(expectedLines_[i]) == std::string::npos) continue;
            seen[i] = true;
            declared = true;
        }
        if (declared) continue;
        // Unlike the fragments, a looked-up line has to match as a whole.
        if (std::find(lookedFor_.begin(), lookedFor_.end(), entry.message) != lookedFor_.end()) continue;
        if (entry.type == engine::LogType::Error && platform::IsExpectedErrorLine(entry.message)) continue;
        ADD_FAILURE() << "the test world logged an unexpected " << engine::ToString(entry.type) << ": "
                      << entry.message << "\n(declare a line the test provokes with ExpectLogged)";
    }
    for (std::size_t i = 0; i < expectedLines_.size(); ++i) {
        if (!seen[i])
            ADD_FAILURE() << "expected an error line containing \"" << expectedLines_[i]
                          << "\", none was logged";
    }
}

void TestWorld::Tap(const std::string& name) {
    auto* object = Find(name);
    ASSERT_NE(object, nullptr) << "no active object named " << name;
    Tap(object);
}

void TestWorld::Tap(engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    // Copied now because the tap may destroy the object, for instance by changing the scene; after
    // that only its address is compared.
    const std::string name = object->name;
    if (auto* button = object->GetComponent<engine::Button>()) {
        ASSERT_TRUE(button->IsInteractable()) << name;
    }
    auto* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    // As a person would, a control a strip has scrolled away is scrolled back first.
    engine::BringIntoView(object);
    // Taken after the scrolling, which may have moved the control.
    const auto centre = events->ScreenCenterOf(object);
    ASSERT_TRUE(centre) << name << " is not on screen";
    engine::InputFeed::MoveMouse(*centre);
    engine::InputFeed::PressMouse(0, *centre);
    Step();
    // Read between press and release, while the press is still held.
    const engine::GameObject* pressed = events->pressedObject();
    const engine::GameObject* hit = events->hoveredObject();
    const std::string pressedName = pressed ? pressed->name : "nothing";
    const std::string hitName = hit ? hit->name : "nothing";
    engine::InputFeed::ReleaseMouse(0, *centre);
    Step();
    // Checked after the release so that a failed tap does not leave the mouse button down.
    ASSERT_EQ(pressed, object) << "a tap at the centre of " << name << " landed on " << hitName
                               << " and pressed " << pressedName << " instead";
}

}  // namespace testing_world
