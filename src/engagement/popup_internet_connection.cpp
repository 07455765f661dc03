#include "engagement/popup_internet_connection.h"

#include <exception>

#include "engagement/parental_gate.h"
#include "platform/device.h"
#include "platform/services.h"

void PopupInternetConnection::Awake() {
    if (btnOk) btnOk->onClick.AddListener([this] { OnBtnOkClicked(); });
}

void PopupInternetConnection::Update() {
    auto* device = platform::Services::Get<platform::DeviceServices>();
    if (!device) return;
    const platform::NetworkReachability reachability = device->internetReachability();
    const bool reachable = reachability != platform::NetworkReachability::NotReachable;
    if (isShow && reachable) OnHide();
    if (!reachable && !isShow) OnShow();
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
