#include "support/test_world.h"

#include "platform/ui/button.h"

namespace testing_world {

TestWorld::TestWorld(std::vector<engine::BuildListEntry> scenes, std::uint32_t seed) {
    auto& console = engine::Console::Instance();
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
    world_.reset();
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
    const double until = world_->clock().realtime + seconds - 1e-6;
    while (world_->clock().realtime < until) world_->RunFrame(dt);
}

std::string TestWorld::ActiveSceneName() const {
    auto* scene = world_->activeScene();
    return scene ? scene->name() : "";
}

bool TestWorld::Logged(engine::LogType type, const std::string& message) const {
    return console().HasLine(type, message);
}

int TestWorld::CountLogged(engine::LogType type, const std::string& message) const {
    return console().CountLines(type, message);
}

bool TestWorld::StepUntilScene(const std::string& name, float seconds) {
    for (float waited = 0; waited < seconds; waited += kFrame) {
        if (ActiveSceneName() == name) return true;
        Step();
    }
    return ActiveSceneName() == name;
}

void TestWorld::Tap(const std::string& name) {
    auto* object = Find(name);
    ASSERT_NE(object, nullptr) << name;
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->IsInteractable()) << name;
    button->onClick.Invoke();
}

}  // namespace testing_world
