#include "drawing/album_fixture.h"

#include <cmath>

#include "ads/ads_manager.h"
#include "drawing/drawing_fixture.h"
#include "drawing/group.h"
#include "frame/audio/audio_asset.h"
#include "frame/audio/audio_manager.h"
#include "platform/device.h"
#include "platform/remote_config.h"
#include "platform/render/sprite_renderer.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "sdk/ads/install_ads.h"
#include "sdk/analytics/analytics_stand_in.h"
#include "sdk/attribution/attribution_stand_in.h"
#include "sdk/remote_config/remote_config_stand_in.h"

namespace album_test {

using namespace engine;

namespace {

// Answers device questions with fixed values and swallows toasts and links, so a test does not
// reach outside its process. The network reads as reachable, so code that asks for a connection
// first carries on.
class QuietDevice : public platform::DeviceServices {
public:
    platform::NetworkReachability internetReachability() const override {
        return platform::NetworkReachability::ReachableViaLocalArea;
    }
    void ShowToast(const std::string&) override {}
    bool OpenURL(const std::string&) override { return true; }
    bool OpenWifiSettings() override { return true; }
    std::string packageIdentifier() const override { return "test.lexibo"; }
    std::string productName() const override { return "Lexibo"; }
};

// Carries what the album has to change in its copy: the outline image starts disabled, and the
// trigger, the command handler and "Parts" exist so that a test can see them gone.
GameObject* ShapeTemplate(int index) {
    auto* shape = GameObject::CreateTemplate("Picture" + std::to_string(index), true);
    shape->transform()->asRect()->sizeDelta = {400, 400};
    shape->AddComponent<Image>()->SetEnabled(false);
    shape->AddComponent<EventTrigger>();
    shape->AddComponent<UIEvents>();
    auto* parts = GameObject::CreateUI("Parts", shape->transform());
    for (const char* name : {"Left", "Right"}) {
        GameObject::Create(name, parts->transform())->AddComponent<SpriteRenderer>();
    }
    return shape;
}

void MarkerScene(const std::string& name) { GameObject::Create(name + "Marker"); }

}  // namespace

AlbumTest::AlbumTest()
    : world({{"Startup", [] {}},
             {"Main", [] { MarkerScene("Main"); }},
             {"Album",
              [this] {
                  BuildCatalogue();
                  BuildAlbum(layout_);
              }},
             {"Game", [this] {
                  ++gameLoads;
                  MarkerScene("Game");
              }}}) {
    // Each test is a fresh launch: nothing of an earlier test's drawing side is left over.
    Settings::Reset();
    Settings::SetFromFile(
        "ads.sdk_key",
        "Zq3-x_9LmN0pQr7sTuVwXyZaBcDeFgHiJkLmNoPqRsTuVwXyZ012345678-9_abcdefghijklmnopqrstuvwxy");
    Settings::SetFromFile("ads.interstitial_unit", kInterstitial);
    Settings::SetFromFile("ads.rewarded_unit", "1b2c3d4e5f607182");
    Settings::SetFromFile("ads.banner_unit", "2c3d4e5f60718293");
    Settings::SetFromFile("ads.mrec_unit", "3d4e5f60718293a4");
    Settings::SetFromFile("ads.step_mode", "true");
    // Kept as a member because ReadyInterstitial completes the network's start and load by hand.
    network = sdk::InstallAdStandIns(true);
    platform::Services::Install<platform::DeviceServices>(std::make_shared<QuietDevice>());
    platform::Services::Install<platform::RemoteConfigSdk>(std::make_shared<sdk::RemoteConfigStandIn>());
    platform::Services::Install<platform::AttributionSdk>(std::make_shared<sdk::AttributionStandIn>());
    platform::Services::Install<platform::AnalyticsSdk>(std::make_shared<sdk::AnalyticsStandIn>());
    world.Load("Startup");
    GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    // A sound service without clips: its sounds play silently.
    GameObject::Create("AudioManager")->AddComponent<AudioManager>()->audioAsset =
        std::make_shared<AudioAsset>();
}

AlbumTest::~AlbumTest() {
    network.reset();
    Settings::Reset();
}

void AlbumTest::BuildCatalogue() {
    auto* object = GameObject::Create("ShapesManager");
    // Inactive while the list is filled, so the component first becomes active with its whole
    // catalogue in place.
    object->SetActive(false);
    auto* catalogue = object->AddComponent<ShapesManager>();
    for (int i = 0; i < catalogueSize_; ++i) {
        // A null still takes a slot, so later pictures keep their index: with a null at 2,
        // Picture3 stays at shapes[3].
        if (nullEntries_.contains(i)) {
            catalogue->shapes.push_back(nullptr);
            continue;
        }
        auto entry = std::make_shared<ShapesManager::Shape>();
        entry->gameTemplate = ShapeTemplate(i);
        catalogue->shapes.push_back(entry);
    }
    object->SetActive(true);
}

void AlbumTest::OpenAlbum(AlbumLayout layout) {
    layout_ = layout;
    world.Load("Album");
    world.Step(3);
}

bool AlbumTest::StepUntilScene(const std::string& name, float seconds) {
    return world.StepUntilScene(name, seconds);
}

void AlbumTest::Tap(const std::string& name) { world.Tap(name); }

std::vector<std::string> AlbumTest::Names(const std::vector<Ref<GameObject>>& objects) {
    std::vector<std::string> names;
    for (const auto& object : objects) names.push_back(object ? object->name : "(gone)");
    return names;
}

int AlbumTest::ActiveThumbnails(GameObject* page) {
    int active = 0;
    for (const auto& child : page->children()) active += child->activeSelf() ? 1 : 0;
    return active;
}

void AlbumTest::Settle() {
    // Gives up after 600 frames, so a pager that does not come to rest ends in a failed
    // expectation and not in a hang.
    for (int frame = 0; frame < 600 && Slider()->isLerping; ++frame) world.Step();
}

// Measures where the pages lie and does not ask the pager for its index, so a test can compare the
// two. On equal distances the earlier page wins; without pages the result is -1.
int AlbumTest::PageOnScreen() const {
    const ScrollSlider* slider = Slider();
    const float centre = slider->transform()->position().x;
    int nearest = -1;
    float best = 0;
    for (const auto& page : slider->groups) {
        const float distance = std::abs(page->transform()->position().x - centre);
        if (nearest < 0 || distance < best) {
            nearest = page->GetComponent<Group>()->Index;
            best = distance;
        }
    }
    return nearest;
}

// The order matters: the network's start completes, a frame runs so the game can respond, and then
// the interstitial's load completes. A failed ASSERT leaves this helper but not the calling test.
void AlbumTest::ReadyInterstitial() {
    PlayerPrefs::SetInt("done_ads", 1);
    ASSERT_TRUE(network->CompleteInit());
    world.Step();
    ASSERT_TRUE(network->CompleteLoad(kInterstitial));
    // Past the pause between ads, in long frames.
    world.StepSeconds(30, 0.25f);
}

}  // namespace album_test
