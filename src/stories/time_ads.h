#pragma once
// The scene's advertising interval timer: marks a randomised interval of several minutes in the
// log. It shows nothing; interstitials come from the gate at navigation steps.

#include "platform/engine.h"

class TimeAds : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine I_ShowTimeAds();
};
