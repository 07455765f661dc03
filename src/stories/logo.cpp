/*
 * Registers the scene switch by name in Awake, so that Start can invoke it after sleepTime
 * seconds; an empty scene name switches nothing.
 */
#include "stories/logo.h"

void Logo::Awake() {
    RegisterOperation("LoadScene", [this] { LoadScene(); });
}

void Logo::Start() { Invoke("LoadScene", sleepTime); }

void Logo::LoadScene() {
    if (nextSceneName.empty()) return;
    engine::SceneManager::LoadScene(nextSceneName);
}
