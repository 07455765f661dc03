/*
 * Gives game code free functions for loading scenes, all of which pass their request to the
 * current world. Names are first turned into build indices, so both ways of naming a scene end in
 * the same RequestLoad call. An unknown scene is logged as an error and not thrown.
 */
#include "engine/world.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, State state)
    : name_(std::move(name)), buildIndex_(buildIndex), state_(state) {}

Scene::~Scene() = default;

// Each call builds a new list of plain pointers; the scene keeps ownership, and later changes to
// its roots do not show in a list already returned.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& root : roots_) roots.push_back(root.get());
    return roots;
}

namespace {
void ReportUnknown(std::string_view name) {
    Debug::LogError("Scene '" + std::string(name) +
                    "' couldn't be loaded because it has not been added to the build settings.");
}
void ReportUnknown(int index) {
    Debug::LogError("Cannot load scene: invalid build index " + std::to_string(index) + ".");
}
}  // namespace

namespace SceneManager {

void LoadScene(std::string_view name) {
    World& world = World::Current();
    const int index = world.BuildIndexOf(name);
    // A negative index means that the name is not in the build list.
    if (index < 0) return ReportUnknown(name);
    world.RequestLoad(index, nullptr, false);
}

void LoadScene(int buildIndex) {
    // The index is not checked here; RequestLoad returning false is what marks it as invalid.
    if (!World::Current().RequestLoad(buildIndex, nullptr, false)) ReportUnknown(buildIndex);
}

std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
    World& world = World::Current();
    const int index = world.BuildIndexOf(name);
    if (index < 0) {
        ReportUnknown(name);
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    world.RequestLoad(index, operation, true);
    return operation;
}

// The operation is created first because the request takes it along. If the request is refused the
// caller gets null, so the result must be tested before use.
std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!World::Current().RequestLoad(buildIndex, operation, true)) {
        ReportUnknown(buildIndex);
        return nullptr;
    }
    return operation;
}

Scene* GetActiveScene() { return World::Current().activeScene(); }

int sceneCountInBuildSettings() { return static_cast<int>(World::Current().buildList().size()); }

}  // namespace SceneManager

}  // namespace engine
