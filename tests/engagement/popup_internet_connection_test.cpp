#include "engagement/popup_internet_connection.h"
#include "engagement_fixture.h"
#include "platform/ui.h"

using engine::LogType;

namespace {

class ConnectivityTest : public EngagementFixture {
protected:
    void SetUp() override {
        EngagementFixture::SetUp();
        Set("device.network", "reachable");
        auto* root = engine::GameObject::CreateUI("PopupInternetConnection");
        root->SetActive(false);
        popup = root->AddComponent<PopupInternetConnection>();
        popup->contentGO = engine::GameObject::CreateUI("Content", root->transform());
        popup->contentGO->SetActive(false);
        popup->btnOk = engine::GameObject::CreateUI("OkButton", popup->contentGO->transform())
                           ->AddComponent<engine::Button>();
        root->SetActive(true);
        world.Step();
    }
    bool Shown() const { return popup->isShow && popup->contentGO->activeSelf(); }

    engine::Ref<PopupInternetConnection> popup;
};

TEST_F(ConnectivityTest, ThePanelFollowsTheReachabilityWithinAFrame) {
    EXPECT_FALSE(Shown());
    Set("device.network", "none");
    world.Step();
    EXPECT_TRUE(Shown());
    Set("device.network", "carrier");
    world.Step();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(popup->contentGO->activeSelf());
    Set("device.network", "none");
    world.Step();
    Set("device.network", "reachable");
    world.Step();
    EXPECT_FALSE(Shown());
}

TEST_F(ConnectivityTest, OkOpensTheWifiSettingsAndLeavesThePanelUntilTheConnectionReturns) {
    Set("device.network", "none");
    world.Step();
    popup->btnOk->onClick.Invoke();
    EXPECT_EQ(device->wifiOpened, 1);
    EXPECT_TRUE(world.Logged(LogType::Log, "device: the Wi-Fi settings requested (not opened here)"));
    world.Step(3);
    EXPECT_TRUE(Shown());
    Set("device.network", "reachable");
    world.Step();
    EXPECT_FALSE(Shown());
}

TEST_F(ConnectivityTest, AWifiSettingsScreenThatCannotStartIsLoggedAndThePanelStays) {
    world.ExpectLogged("device.wifi_command: no program given");
    Set("device.network", "none");
    Set("device.launch", "always");
    Set("device.wifi_command", "");
    world.Step();
    popup->btnOk->onClick.Invoke();
    EXPECT_TRUE(
        world.Logged(LogType::Error, "PopupInternetConnection: the Wi-Fi settings could not be opened"));
    world.Step();
    EXPECT_TRUE(Shown());
}

}  // namespace
