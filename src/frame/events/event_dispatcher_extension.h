#pragma once
// Shortcuts so any component can use the hub as if the operations were its own.

#include <any>

#include "frame/events/event_dispatcher.h"

class EventDispatcherExtension {
public:
    static void RegisterListener(const engine::Component* listener, EventID eventID, EventCallback callback);
    static void PostEvent(const engine::Component* listener, EventID eventID, const std::any& param);
    static void PostEvent(const engine::Component* sender, EventID eventID);
};
