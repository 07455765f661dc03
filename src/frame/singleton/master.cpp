/*
 * Records the first initiated component and starts its boot routine.
 */
#include "frame/singleton/master.h"

void Master::Initiate() {
    MonoSingleton<Master>::Initiate();
    if (!Instance) {
        Instance = this;
        engine::DontDestroyOnLoad(gameObject());
    } else {
        engine::Destroy(this);
    }
    StartCoroutine(I_Initiate());
}

engine::Routine Master::I_Initiate() {
    isMasterLoaded = false;
    isMasterReady = false;
    // Readiness is set only after this wait, so code polling isMasterReady sees false for the rest
    // of the starting frame.
    co_await engine::WaitForNextFrame{};
    isMasterReady = true;
    engine::Console::Instance().SetEnabled(true);
}

namespace {
const engine::StaticReset masterStatics = engine::ResetToInitial(Master::Instance);
}  // namespace
