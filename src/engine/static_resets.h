#pragma once
// Runs every registered reset of the app's statics (platform/engine/static_reset.h); a World
// does so when it starts.

namespace engine {
void RunStaticResets();
}  // namespace engine
