#include "platform/ui/toggle.h"

#include "platform/ui/toggle_group.h"

namespace engine {

std::uint16_t Toggle::handledPointerEvents() const {
    return Selectable::handledPointerEvents() | PointerEvent::Click;
}

void Toggle::OnPointerEvent(PointerEvent event, const PointerEventData& data) {
    Selectable::OnPointerEvent(event, data);
    if (event == PointerEvent::Click && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    ToggleGroup* owner = group.get();
    if (owner && owner->isActiveAndEnabled() && isActiveAndEnabled()) {
        // Switching off the last one on is refused when the group wants one on.
        if (isOn_ || (!owner->AnyTogglesOn() && !owner->allowSwitchOff)) {
            isOn_ = true;
            owner->NotifyToggleOn(this, notify);
        }
    }
    ShowState();
    if (notify && isOn_ == on) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowState() const {
    if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::OnEnable() { ShowState(); }
// The checkmark may be assigned after the toggle came alive.
void Toggle::Start() { ShowState(); }

}  // namespace engine
