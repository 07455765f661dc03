#pragma once
// The no-connection prompt: shows its panel while the device reports no internet connection
// and hides it as soon as a carrier or local network is reported again. OK opens the Wi-Fi
// settings and leaves the panel up until the connection returns.
//
// Scene ("Main"): an object "PopupInternetConnection" with this component on a canvas drawn
// above the menu, and under it `contentGO` (the panel, authored inactive, blocking input) with
// the `btnOk` button ("OkButton").

#include "platform/engine.h"
#include "platform/ui/button.h"

class PopupInternetConnection : public engine::Component {
public:
    engine::Ref<engine::Button> btnOk;
    engine::Ref<engine::GameObject> contentGO;
    bool isShow = false;

    void Awake() override;
    void Update() override;

    void OnShow();
    void OnHide();
    void OnBtnOkClicked();

private:
    static void OpenWifiSettings();
};
