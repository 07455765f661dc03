/*
 * Attaches callbacks to pointer events by type. EventOf translates an entry's type to an event
 * bit, the combined mask tells the event routing what this component takes, and delivery runs the
 * matching callbacks in list order.
 */
#include "platform/ui/event_trigger.h"

namespace engine {

namespace {
PointerEvent EventOf(EventTriggerType type) {
    switch (type) {
        case EventTriggerType::PointerEnter:
            return PointerEvent::Enter;
        case EventTriggerType::PointerExit:
            return PointerEvent::Exit;
        case EventTriggerType::PointerDown:
            return PointerEvent::Down;
        case EventTriggerType::PointerUp:
            return PointerEvent::Up;
        case EventTriggerType::PointerClick:
            return PointerEvent::Click;
        case EventTriggerType::BeginDrag:
            return PointerEvent::BeginDrag;
        case EventTriggerType::Drag:
            return PointerEvent::Drag;
        case EventTriggerType::EndDrag:
            return PointerEvent::EndDrag;
        case EventTriggerType::Scroll:
            return PointerEvent::Scroll;
    }
    // A type without a case above counts as a click.
    return PointerEvent::Click;
}
}  // namespace

void EventTrigger::AddListener(EventTriggerType type, std::function<void(const PointerEventData&)> callback) {
    triggers.push_back({type, std::move(callback)});
}

void EventTrigger::AddListener(EventTriggerType type, std::function<void()> callback) {
    // The wrapper drops the event data, so both kinds of callback share one entry type.
    triggers.push_back({type, [callback = std::move(callback)](const PointerEventData&) { callback(); }});
}

std::uint16_t EventTrigger::handledPointerEvents() const {
    // Built from the current entries on each call. With no entries the mask is 0, and the search
    // for a handler goes on to the parent.
    std::uint16_t handled = 0;
    for (const Entry& entry : triggers) handled = handled | EventOf(entry.eventID);
    return handled;
}

void EventTrigger::OnPointerEvent(PointerEvent event, const PointerEventData& data) {
    // A callback may add entries, so go by a copy.
    const std::vector<Entry> entries = triggers;
    // Entries that a callback adds or removes count from the next event on.
    for (const Entry& entry : entries) {
        if (EventOf(entry.eventID) == event && entry.callback) entry.callback(data);
    }
}

}  // namespace engine
