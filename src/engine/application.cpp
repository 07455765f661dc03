/*
 * Forwards the application-wide calls to the current World, which takes the quit request and
 * supplies both paths.
 */
#include "platform/engine/application.h"

#include "engine/world.h"

namespace engine::Application {

void Quit() { World::Current().RequestQuit(); }
bool isQuitting() { return World::Current().quitRequested(); }
std::string persistentDataPath() { return World::Current().dataPath(); }
std::string contentPath() { return World::Current().contentPath(); }

}  // namespace engine::Application
