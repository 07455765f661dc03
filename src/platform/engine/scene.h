#pragma once
// Scenes: a build list of named builders (index 0 is the start-up scene). Loading replaces the
// active scene at the end of the frame; objects marked to survive move to the run-long scene.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    enum class State { Building, Loaded, Unloaded, Templates };

    Scene(std::string name, int buildIndex, State state);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return state_ == State::Loaded; }
    State state() const { return state_; }
    void SetState(State state) { state_ = state; }

    // Root objects, in order; the scene owns them.
    std::vector<GameObject*> GetRootGameObjects() const;
    std::vector<std::unique_ptr<GameObject>>& roots() { return roots_; }

private:
    std::string name_;
    int buildIndex_;
    State state_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Progress of a background load: 0.9 once the scene is ready, then 1 and done once it has been
// activated, which happens on a later frame while allowSceneActivation is true.
class AsyncOperation {
public:
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

    void SetProgress(float progress) { progress_ = progress; }
    void SetDone() {
        progress_ = 1;
        done_ = true;
    }

private:
    float progress_ = 0;
    bool done_ = false;
};

using SceneBuilder = std::function<void()>;

struct BuildListEntry {
    std::string name;
    SceneBuilder build;
};

namespace SceneManager {
// Unknown names or indices log an error and change nothing.
void LoadScene(std::string_view name);
void LoadScene(int buildIndex);
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
Scene* GetActiveScene();
int sceneCountInBuildSettings();
}  // namespace SceneManager

}  // namespace engine
