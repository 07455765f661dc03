#pragma once
// Callbacks for pointer events on one UI object, for objects that are not buttons.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/pointer_events.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    BeginDrag,
    Drag,
    EndDrag,
    Scroll
};

class EventTrigger : public Component, public PointerHandler {
public:
    struct Entry {
        EventTriggerType eventID;
        std::function<void(const PointerEventData&)> callback;
    };
    std::vector<Entry> triggers;

    void AddListener(EventTriggerType type, std::function<void(const PointerEventData&)> callback);
    void AddListener(EventTriggerType type, std::function<void()> callback);

    // Only the event types with entries: the others go on to the objects above.
    std::uint16_t handledPointerEvents() const override;
    void OnPointerEvent(PointerEvent event, const PointerEventData& data) override;
};

}  // namespace engine
