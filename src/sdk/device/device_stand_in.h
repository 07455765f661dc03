#pragma once
// The device's services on this machine. Settings:
//   device.network        reachable, carrier or none (default: reachable when the machine has a
//                         non-loopback interface up, else none)
//   device.opener         the program that opens links (xdg-open), run with the link as its one
//                         argument, never through a shell
//   device.wifi_command   the program and arguments that show the network settings, split at
//                         spaces (gnome-control-center wifi)
//   device.launch         auto (only with a display), always, never: whether links and the
//                         network settings are really opened or only logged
//   device.toast_seconds  how long a toast stays on screen
//   app.package_id, app.product_name  the app's identity

#include <memory>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/ui/text.h"
#include "sdk/common/deferred_calls.h"

namespace sdk {

// Starts `argv[0]` found on PATH with exactly these arguments, without a shell, and does not
// wait for it. False (with `error` set) when it could not be started.
bool StartDetached(const std::vector<std::string>& argv, std::string& error);

// "reachable" when an interface other than loopback is up, else "none".
std::string MachineNetwork();

class DeviceStandIn : public platform::DeviceServices {
public:
    DeviceStandIn();
    static void DeclareSettings();

    platform::NetworkReachability internetReachability() const override;
    void ShowToast(const std::string& message) override;
    bool OpenURL(const std::string& url) override;
    bool OpenWifiSettings() override;
    std::string packageIdentifier() const override;
    std::string productName() const override;

    // The toast on screen, or empty.
    std::string toastShown() const;
    int linksRequested() const { return linksRequested_; }

private:
    bool Launch(const std::vector<std::string>& argv, const std::string& what, const std::string& setting);
    void HideToast(std::uint64_t generation);

    std::shared_ptr<DeferredCalls> later_ = std::make_shared<DeferredCalls>();
    engine::Ref<engine::GameObject> toast_;
    engine::Ref<engine::Text> toastText_;
    std::uint64_t toastGeneration_ = 0;
    int linksRequested_ = 0;
};

}  // namespace sdk
