#pragma once
// The test world: an engine on a virtual clock with in-memory preferences and a captured
// console. Tests build scenes from plain functions, step frames or seconds, find objects by
// name and read back state.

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

    engine::GameObject* Find(const std::string& nameOrPath) const { return engine::GameObject::Find(nameOrPath); }
    // Steps frames until the named scene is active, for at most `seconds`; whether it became so.
    bool StepUntilScene(const std::string& name, float seconds);
    // Presses the button on the named active object, which must be there and interactable.
    void Tap(const std::string& name);
    std::string ActiveSceneName() const;

    const engine::Console& console() const { return engine::Console::Instance(); }
    bool Logged(engine::LogType type, const std::string& message) const;
    int CountLogged(engine::LogType type, const std::string& message) const;

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    std::unique_ptr<engine::World> world_;
};

}  // namespace testing_world
