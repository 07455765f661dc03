#pragma once
// While a full-screen ad's continuation is pending, the screen below must take no input: after
// the ad's panel has gone, the watchdog still waits a short grace for the close event, and a tap
// in that time would act on a screen that is about to change (or run a second navigation). The
// shield is a clear full-screen panel over the app and under the ad's own panel.

#include "platform/engine.h"

class AdWaitShield {
public:
    static constexpr int kSortingOrder = 31500;  // over the app, under the ad network's panels

    void Raise();
    void Lower();
    bool raised() const;
    // Its object goes with the component that holds it.
    void Destroy();

private:
    engine::Ref<engine::GameObject> panel_;
};
