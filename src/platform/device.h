#pragma once
// The device's own services: network reachability, short toast messages, opening links and the
// Wi-Fi settings, and the app's identity.

#include <string>

namespace platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    virtual NetworkReachability internetReachability() const = 0;
    // A short message over the app that goes away by itself.
    virtual void ShowToast(const std::string& message) = 0;
    // Opens a link in the system's handler; false when it could not be started.
    virtual bool OpenURL(const std::string& url) = 0;
    // Opens the system's Wi-Fi settings; false when it could not be started.
    virtual bool OpenWifiSettings() = 0;
    virtual std::string packageIdentifier() const = 0;
    virtual std::string productName() const = 0;
};

}  // namespace platform
