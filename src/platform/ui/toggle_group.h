#pragma once
// Makes the toggles that name it exclusive: at most one is on, and unless allowSwitchOff exactly
// one (the first is turned on at start when none is).

#include <vector>

#include "platform/engine/component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // The active, enabled toggles of this group, in hierarchy order.
    std::vector<Toggle*> toggles() const;
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool notify = true);
    // Engine: `toggle` was turned on; the others go off.
    void NotifyToggleOn(Toggle* toggle, bool notify);

    void Start() override;
};

}  // namespace engine
