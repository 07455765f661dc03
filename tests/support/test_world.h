#pragma once
// The test world: an engine on a virtual clock with in-memory preferences and a captured
// console. Tests build scenes from plain functions, step frames or seconds, find objects by
// name, tap them through the pointer and read back state.
//
// At teardown the world fails the test on a logged exception, or on an error line that is
// neither one of the app's expected ones (platform/expected_errors.h) nor declared by the test
// with ExpectLogged.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/engine.h"

namespace testing_world {

class TestWorld {
public:
    explicit TestWorld(std::vector<engine::BuildListEntry> scenes = {}, std::uint32_t seed = 1);
    ~TestWorld();

    engine::World& world() { return *world_; }

    // Loads a scene at once (outside the frame loop), as the binary does with the start-up scene.
    void Load(const std::string& name);
    // A scene made of nothing, so objects can be created in it.
    void LoadEmpty();

    void Step(int frames = 1, float dt = kFrame);
    // Steps whole frames of `dt` until at least `seconds` of real time have passed.
    void StepSeconds(float seconds, float dt = kFrame);

    engine::GameObject* Find(const std::string& nameOrPath) const {
        return engine::GameObject::Find(nameOrPath);
    }
    // Steps frames until the named scene is active, for at most `seconds`; whether it became so.
    bool StepUntilScene(const std::string& name, float seconds);
    // A press and a release of the pointer at the centre of the named active object, each
    // followed by a frame, through the pointer routing; fails the test when the object is not
    // on screen, is a button that is not interactable, or something else takes the press (a
    // cover over it, a graphic of it that takes no raycasts).
    void Tap(const std::string& name);
    void Tap(engine::GameObject* object);
    std::string ActiveSceneName() const;

    const engine::Console& console() const { return engine::Console::Instance(); }
    // An error or exception line a test looks for is one it expects: it passes at teardown.
    bool Logged(engine::LogType type, const std::string& message) const;
    int CountLogged(engine::LogType type, const std::string& message) const;
    // Declares that the test provokes an error or exception line containing `fragment`: such
    // lines pass at teardown, and teardown fails when none was logged.
    void ExpectLogged(std::string fragment);

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    void CheckLog() const;

    std::unique_ptr<engine::World> world_;
    std::vector<std::string> expectedLines_;      // fragments, each of which must be logged
    mutable std::vector<std::string> lookedFor_;  // whole lines a test asked about
};

}  // namespace testing_world
