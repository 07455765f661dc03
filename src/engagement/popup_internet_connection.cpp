/*
 * Compares the reported network state with the panel on every update and shows or hides the panel
 * to match. The offline mode decides whether the panel may appear at all; in the other mode,
 * callers ask NeedsNetwork before doing something online and stop when it returns false. The OK
 * button goes through the parental gate to the Wi-Fi settings and does not touch the panel, which
 * Update hides later.
 */
#include "engagement/popup_internet_connection.h"

#include <exception>

#include "engagement/parental_gate.h"
#include "platform/device.h"
#include "platform/services.h"
#include "platform/settings.h"

void PopupInternetConnection::Awake() {
    if (btnOk) btnOk->onClick.AddListener([this] { OnBtnOkClicked(); });
}

namespace {
constexpr const char* kModeSetting = "engagement.offline_prompt";

bool Reachable(const platform::DeviceServices& device) {
    return device.internetReachability() != platform::NetworkReachability::NotReachable;
}
}  // namespace

bool PopupInternetConnection::Blocks() {
    if (!engine::Settings::IsDeclared(kModeSetting)) engine::Settings::DeclareListed(kModeSetting);
    const std::string mode = engine::Settings::GetString(kModeSetting, "block");
    if (mode == "block") return true;
    if (mode == "notice") return false;
    engine::Debug::LogError(std::string("setting ") + kModeSetting + ": '" + mode +
                            "' is not one of block, notice; using block");
    return true;
}

bool PopupInternetConnection::NeedsNetwork(const std::string& what) {
    // Where the panel blocks, it speaks for itself and what asks goes on as it always has.
    if (Blocks()) return true;
    auto* device = platform::Services::Get<platform::DeviceServices>();
    // Without a device service the network state is unknown, and the caller is allowed to go on.
    if (!device || Reachable(*device)) return true;
    device->ShowToast("No internet connection: " + what + " needs the internet");
    return false;
}

void PopupInternetConnection::Update() {
    auto* device = platform::Services::Get<platform::DeviceServices>();
    if (!device) return;
    const bool reachable = Reachable(*device);
    if (isShow && reachable) OnHide();
    // The order of the tests matters: Blocks reads the setting and logs a bad value, so it is
    // asked only while offline with the panel down, not on every update.
    if (!reachable && !isShow && Blocks()) OnShow();
}

void PopupInternetConnection::OnShow() {
    isShow = true;
    if (contentGO) contentGO->SetActive(true);
}

void PopupInternetConnection::OnHide() {
    isShow = false;
    if (contentGO) contentGO->SetActive(false);
}

void PopupInternetConnection::OnBtnOkClicked() {
    // The Wi-Fi settings are outside the app: in a build for children an adult passes the gate.
    ParentalGate::Guard([] { OpenWifiSettings(); });
}

void PopupInternetConnection::OpenWifiSettings() {
    try {
        auto* device = platform::Services::Get<platform::DeviceServices>();
        if (!device) {
            engine::Debug::LogError(
                "PopupInternetConnection: no device service; cannot open the Wi-Fi settings");
            return;
        }
        if (!device->OpenWifiSettings()) {
            engine::Debug::LogError("PopupInternetConnection: the Wi-Fi settings could not be opened");
        }
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}
