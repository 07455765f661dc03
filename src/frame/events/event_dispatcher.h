#pragma once
// The process-wide publish-subscribe hub, keyed by EventID. Subscribers run in the order they
// subscribed, with the posted argument.

#include <any>
#include <map>
#include <vector>

#include "frame/events/event_callback.h"
#include "frame/events/event_id.h"
#include "platform/engine.h"

class EventDispatcher : public engine::Component {
public:
    static inline engine::Ref<EventDispatcher> s_instance;

    std::map<EventID, std::vector<EventCallback>> _listeners;

    // The live hub, made on a new scene object when there is none.
    static EventDispatcher* Instance();
    static bool HasInstance();

    void Awake() override;
    void OnDestroy() override;

    void RegisterListener(EventID eventID, EventCallback callback);
    void RemoveListener(EventID eventID, const EventCallback& callback);
    void PostEvent(EventID eventID, const std::any& param = {});
    void ClearAllListener();
};
