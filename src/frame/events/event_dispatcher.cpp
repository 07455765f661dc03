/*
 * Keeps one hub component and hands posted events to the callbacks stored under their id.
 * Instance() creates the hub on demand, while Awake settles which component holds s_instance when
 * several exist. Registration appends to a per-id list, which PostEvent copies and then walks.
 */
#include "frame/events/event_dispatcher.h"

#include <algorithm>

EventDispatcher* EventDispatcher::Instance() {
    if (!s_instance) {
        auto* holder = engine::GameObject::Create("Singleton - EventDispatcher");
        s_instance = holder->AddComponent<EventDispatcher>();
    }
    return s_instance.get();
}

// Asks without creating a hub, unlike Instance().
bool EventDispatcher::HasInstance() { return static_cast<bool>(s_instance); }

void EventDispatcher::Awake() {
    if (s_instance && s_instance->GetInstanceID() != GetInstanceID()) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
}

void EventDispatcher::OnDestroy() {
    // A duplicate destroyed by Awake stops here, so the live hub stays reachable through
    // s_instance.
    if (s_instance.get() != this) return;
    ClearAllListener();
    s_instance = nullptr;
}

void EventDispatcher::RegisterListener(EventID eventID, EventCallback callback) {
    // Duplicates are kept: a callback registered twice runs twice per post, and RemoveListener
    // takes out one entry per call.
    _listeners[eventID].push_back(std::move(callback));
}

void EventDispatcher::RemoveListener(EventID eventID, const EventCallback& callback) {
    const auto entry = _listeners.find(eventID);
    if (entry == _listeners.end()) return;
    auto& subscribers = entry->second;
    const auto found = std::find(subscribers.begin(), subscribers.end(), callback);
    if (found != subscribers.end()) subscribers.erase(found);
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
    const auto entry = _listeners.find(eventID);
    if (entry == _listeners.end()) return;
    // RemoveListener can leave an empty list behind; it is dropped at the next post of that id.
    if (entry->second.empty()) {
        _listeners.erase(entry);
        return;
    }
    // Subscribers that subscribe or unsubscribe while the post runs count from the next post.
    const std::vector<EventCallback> subscribers = entry->second;
    for (const auto& subscriber : subscribers) subscriber(param);
}

void EventDispatcher::ClearAllListener() { _listeners.clear(); }

namespace {
const engine::StaticReset eventDispatcherStatics = engine::ResetToInitial(EventDispatcher::s_instance);
}  // namespace
