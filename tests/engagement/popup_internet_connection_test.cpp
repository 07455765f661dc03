/*
 * Drives the offline panel by changing the simulated network state and stepping frames, then reads
 * the panel, the toast, the log and the count of settings requests. The panel picks up a change on
 * the next frame, so each change is followed by a step before the panel is checked. In the default
 * mode it blocks while offline; in notice mode it stays hidden and NeedsNetwork answers with a
 * toast. The OK button goes to the Wi-Fi settings but doesn't close the panel, which waits for the
 * connection.
 */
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
        // Kept inactive while the fields are filled, so the component is first active with its
        // content and button in place.
        root->SetActive(false);
        popup = root->AddComponent<PopupInternetConnection>();
        popup->contentGO = engine::GameObject::CreateUI("Content", root->transform());
        popup->contentGO->SetActive(false);
        popup->btnOk = engine::GameObject::CreateUI("OkButton", popup->contentGO->transform())
                           ->AddComponent<engine::Button>();
        root->SetActive(true);
        world.Step();
    }
    // Both the flag and the content object must agree, so a panel that is only half shown counts
    // as hidden.
    bool Shown() const { return popup->isShow && popup->contentGO->activeSelf(); }

    engine::Ref<PopupInternetConnection> popup;
};

TEST_F(ConnectivityTest, ThePanelFollowsTheReachabilityWithinAFrame) {
    EXPECT_FALSE(Shown());
    Set("device.network", "none");
    world.Step();
    EXPECT_TRUE(Shown());
    // A carrier connection counts as online just as "reachable" does, so the panel goes away.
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

TEST_F(ConnectivityTest, AsANoticeThePanelNeverBlocksAndWhatNeedsTheNetworkSaysSoEachTimeOnce) {
    engine::Settings::SetFromFile("engagement.offline_prompt", "notice");
    Set("device.network", "none");
    // Thirty frames, not one, so a panel that came up late would be caught as well.
    world.Step(30);
    EXPECT_FALSE(Shown()) << "stories and pictures are in the app: nothing blocks them";
    EXPECT_FALSE(PopupInternetConnection::NeedsNetwork("the store"));
    EXPECT_EQ(device->toastShown(), "No internet connection: the store needs the internet");
    EXPECT_EQ(world.CountLogged(LogType::Log, "Toast: No internet connection: the store needs the internet"),
              1);
    Set("device.network", "reachable");
    // Back online the call lets the caller go on and adds no toast, which is why the count below
    // is still 1.
    EXPECT_TRUE(PopupInternetConnection::NeedsNetwork("the store"));
    EXPECT_EQ(world.CountLogged(LogType::Log, "Toast: No internet connection: the store needs the internet"),
              1);
}

TEST_F(ConnectivityTest, BlockingByDefaultWhatNeedsTheNetworkGoesOnAsItAlwaysHas) {
    Set("device.network", "none");
    world.Step();
    EXPECT_TRUE(Shown());
    // In blocking mode the answer is true even while offline: the panel already stands in the way,
    // so there is no second message.
    EXPECT_TRUE(PopupInternetConnection::NeedsNetwork("the store"));
    EXPECT_FALSE(world.console().ContainsText("Toast:"));
}

TEST_F(ConnectivityTest, AnUnknownPromptModeIsReportedAndBlocks) {
    engine::Settings::SetFromFile("engagement.offline_prompt", "sometimes");
    Set("device.network", "none");
    world.Step();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(world.Logged(
        LogType::Error,
        "setting engagement.offline_prompt: 'sometimes' is not one of block, notice; using block"));
}

TEST_F(ConnectivityTest, OkOpensTheWifiSettingsAndLeavesThePanelUntilTheConnectionReturns) {
    Set("device.network", "none");
    world.Step();
    popup->btnOk->onClick.Invoke();
    EXPECT_EQ(device->wifiOpened, 1);
    EXPECT_TRUE(world.Logged(LogType::Log, "device: the Wi-Fi settings requested (not opened here)"));
    // The click alone must not hide the panel. Three frames pass with the network still at none,
    // and only the return of the connection ends it.
    world.Step(3);
    EXPECT_TRUE(Shown());
    Set("device.network", "reachable");
    world.Step();
    EXPECT_FALSE(Shown());
}

TEST_F(ConnectivityTest, AWifiSettingsScreenThatCannotStartIsLoggedAndThePanelStays) {
    // Announced before the click that causes it, so the message is already expected when it is
    // logged.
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
