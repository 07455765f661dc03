#pragma once
// The one registry through which the app reaches the phone's services (ad SDKs, analytics,
// attribution, remote configuration, device services, ...). The binary fills it at start-up from
// the settings; tests fill it with scriptable stand-ins. App code never makes a service itself.
// The registry belongs to the current World: each world starts with none and drops its own when
// it ends; outside a world Get finds none.
//
//   if (auto* analytics = platform::Services::Get<platform::AnalyticsSdk>()) analytics->LogEvent(...);

#include <memory>
#include <typeindex>

namespace platform::Services {

namespace detail {
void Put(std::type_index type, std::shared_ptr<void> service);
void* Find(std::type_index type);
}  // namespace detail

// Replaces the service of that interface type.
template <class Interface>
void Install(std::shared_ptr<Interface> service) {
    detail::Put(std::type_index(typeid(Interface)), std::move(service));
}

// The installed service, or null when none is.
template <class Interface>
Interface* Get() {
    return static_cast<Interface*>(detail::Find(std::type_index(typeid(Interface))));
}

}  // namespace platform::Services
