#pragma once
// The boot marker: the first one survives scene loads and turns the console on a frame later.

#include "frame/singleton/mono_singleton.h"

class Master : public MonoSingleton<Master> {
public:
    // Its own record of the first instance, kept apart from m_Instance.
    static inline engine::Ref<Master> Instance;

    bool isMasterLoaded = false;
    bool isMasterReady = false;

    void Initiate() override;

private:
    engine::Routine I_Initiate();
};
