#pragma once
// An on/off control. In a ToggleGroup, turning one on turns the others off.

#include "platform/engine/ref.h"
#include "platform/ui/listener_list.h"
#include "platform/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    ListenerList<bool> onValueChanged;
    Ref<ToggleGroup> group;
    // Shown while on (a checkmark); may be empty.
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Tells the listeners and the group; in a group that forbids switching off, the last toggle
    // on stays on.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    std::uint16_t handledPointerEvents() const override;
    void OnPointerEvent(PointerEvent event, const PointerEventData& data) override;
    void OnEnable() override;
    void Start() override;

private:
    void Set(bool on, bool notify);
    void ShowState() const;

    bool isOn_ = false;
};

}  // namespace engine
