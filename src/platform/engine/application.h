#pragma once
// The running app as a whole.

#include <string>

namespace engine::Application {
// Ends the run after the current frame: components get OnApplicationQuit and preferences are saved.
void Quit();
bool isQuitting();
// The folder user data lives in (preferences, analytics).
std::string persistentDataPath();
// The content pack's folder (catalogue, clips, pictures, sounds, settings).
std::string contentPath();
}  // namespace engine::Application
