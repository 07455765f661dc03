#pragma once
// The no-connection prompt: shows its panel while the device reports no internet connection
// and hides it as soon as a carrier or local network is reported again. OK opens the Wi-Fi
// settings and leaves the panel up until the connection returns.
//
// Scene ("Main"): an object "PopupInternetConnection" with this component on a canvas drawn
// above the menu, and under it `contentGO` (the panel, authored inactive, blocking input) with
// the `btnOk` button ("OkButton").
//
// The setting engagement.offline_prompt chooses how being offline is shown: "block" (the
// default) puts up the panel above everything while there is no connection; "notice" never
// blocks, since the stories and pictures are all in the app, and only what needs the network
// says so, once each time it is asked for (NeedsNetwork).

#include <string>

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

    // Whether the panel blocks the app while offline (engagement.offline_prompt is "block").
    static bool Blocks();
    // Whether `what` may go on: always where the panel blocks; otherwise only with a network,
    // and without one a short message says that `what` needs the internet.
    static bool NeedsNetwork(const std::string& what);

private:
    static void OpenWifiSettings();
};
