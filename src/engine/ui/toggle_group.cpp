/*
 * Keeps at most one toggle on among the active toggles that name this group. Membership is looked
 * up on each call and not stored. Toggle calls NotifyToggleOn after setting its own state, and the
 * group then switches the others off.
 */
#include "platform/ui/toggle_group.h"

#include "platform/engine/instantiate.h"
#include "platform/ui/toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> members;
    for (Toggle* toggle : FindObjectsOfType<Toggle>()) {
        if (toggle->group == this && toggle->isActiveAndEnabled()) members.push_back(toggle);
    }
    return members;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* toggle : toggles()) {
        if (toggle->isOn()) on.push_back(toggle);
    }
    return on;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Toggle refuses to switch off the last one while this is false, so it is raised for the loop
    // and then put back.
    const bool allowed = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* toggle : toggles()) {
        if (notify) {
            toggle->SetIsOn(false);
        } else {
            toggle->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    for (Toggle* other : toggles()) {
        if (other == toggle) continue;
        if (notify) {
            other->SetIsOn(false);
        } else {
            other->SetIsOnWithoutNotify(false);
        }
    }
}

// Settles the starting state: the first member goes on if one is required, and of several that are
// on the first stays.
void ToggleGroup::Start() {
    const std::vector<Toggle*> members = toggles();
    const std::vector<Toggle*> on = ActiveToggles();
    if (on.empty() && !allowSwitchOff && !members.empty()) {
        members.front()->SetIsOn(true);
    } else if (on.size() > 1) {
        NotifyToggleOn(on.front(), true);
    }
}

}  // namespace engine
