// A second World in one process starts as clean as the first: each static the app keeps (the
// singletons' instances, flags, counters, caches) and each piece of engine-wide state (the screen,
// the mobile switch, the services) is dirtied in one world and read back in the next, both while
// the first still lives (a later launch made inside a test) and after it has gone.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>

#include "ads/ads_manager.h"
#include "ads/app_open_ad_manager.h"
#include "ads/fallback_interstitial_manager.h"
#include "analytics/analytics_manager.h"
#include "analytics/analytics_setup_manager.h"
#include "analytics/remote_config_control.h"
#include "drawing/area.h"
#include "drawing/audio_sources.h"
#include "drawing/camera_drag.h"
#include "drawing/camera_zoom.h"
#include "drawing/draw_canvas.h"
#include "drawing/drawing_pictures.h"
#include "drawing/game_manager.h"
#include "drawing/line.h"
#include "drawing/picture_keeper.h"
#include "drawing/shape_part.h"
#include "drawing/shapes_canvas.h"
#include "drawing/shapes_manager.h"
#include "drawing/shapes_table.h"
#include "drawing/table_shape.h"
#include "drawing/tool.h"
#include "drawing/ui_events.h"
#include "drawing/web_print.h"
#include "drawing/white_area.h"
#include "engagement/notification_manager.h"
#include "frame/ad_gate.h"
#include "frame/audio/audio_manager.h"
#include "frame/audio/background_music.h"
#include "frame/audio/spoken_labels.h"
#include "frame/events/event_dispatcher.h"
#include "frame/pool/pool_manager.h"
#include "frame/singleton/gloabal_virable.h"
#include "frame/singleton/master.h"
#include "frame/ui/ui_manager.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "platform/ui/animator.h"
#include "stories/video_manger.h"
#include "support/test_world.h"

namespace {

using namespace Quillon::Pictura::Logic;

// A component of type T on an inactive object: made, but given no lifecycle calls.
template <class T>
T* Made() {
    // The object is switched off before the component is added. In the other order the component
    // would arrive on an active object and its start-up code could run, setting the very instance
    // that the case is about to set by hand.
    auto* object = engine::GameObject::Create("Dirt");
    object->SetActive(false);
    return object->AddComponent<T>();
}

// The methods do nothing, and PassGate drops the callback it is given, so work waiting behind the
// gate would not run. That is enough here, where only the address of the service matters.
struct NoAds : AdService {
    void PassGate(std::function<void()>, const std::string&) override {}
    void SetDone() override {}
    void ShowMRECs() override {}
    void HideMRECs() override {}
};
// The service is installed by address, so it lives at namespace scope, where it outlasts the
// worlds that a test creates and destroys.
NoAds noAds;

// The two members are plain function pointers, so the lambdas in the table cannot capture and can
// reach only static or global state. Both must concern the same state: dirty() has to leave
// fresh() false, or the test stops at its own check.
struct StaticCase {
    // The text also becomes the test's name once CaseName has stripped it, so two rows must still
    // differ when only their letters and digits are left.
    const char* name;
    void (*dirty)();  // inside a world, away from what a fresh process has
    bool (*fresh)();  // whether it reads as a fresh process has it
};

// One row covers one static or a small group that belongs together. A new static that must not
// leak from one world to the next needs a row here, with the value a fresh process gives it
// written into the second lambda.
const StaticCase kCases[] = {
    // The singletons' instances.
    {"GameManager::Instance", [] { GameManager::Instance = Made<GameManager>(); },
     [] { return !GameManager::Instance; }},
    {"GameManager::uiEvents", [] { GameManager::uiEvents = Made<UIEvents>(); },
     [] { return !GameManager::uiEvents; }},
    {"ShapesManager::instance", [] { ShapesManager::instance = Made<ShapesManager>(); },
     [] { return !ShapesManager::instance; }},
    {"ShapesCanvas::instance", [] { ShapesCanvas::instance = Made<ShapesCanvas>(); },
     [] { return !ShapesCanvas::instance; }},
    {"ShapesCanvas::shapeOrder", [] { ShapesCanvas::shapeOrder = Made<engine::Text>(); },
     [] { return !ShapesCanvas::shapeOrder; }},
    {"DrawCanvas::instance", [] { DrawCanvas::instance = Made<DrawCanvas>(); },
     [] { return !DrawCanvas::instance; }},
    {"PictureKeeper::instance", [] { PictureKeeper::instance = Made<PictureKeeper>(); },
     [] { return !PictureKeeper::instance; }},
    {"AudioSources::instance", [] { AudioSources::instance = Made<AudioSources>(); },
     [] { return !AudioSources::instance; }},
    {"TableShape::selectedShape", [] { TableShape::selectedShape = Made<TableShape>(); },
     [] { return !TableShape::selectedShape; }},
    {"WhiteArea::WhiteAreaAnimator", [] { WhiteArea::WhiteAreaAnimator = Made<engine::Animator>(); },
     [] { return !WhiteArea::WhiteAreaAnimator; }},
    {"Line::gameManager", [] { Line::gameManager = Made<GameManager>(); }, [] { return !Line::gameManager; }},
    {"VideoManger::instance", [] { VideoManger::instance = Made<VideoManger>(); },
     [] { return !VideoManger::instance; }},
    {"AdsManager::instance", [] { AdsManager::instance = Made<AdsManager>(); },
     [] { return !AdsManager::instance; }},
    {"AppOpenAdManager::instance", [] { AppOpenAdManager::instance = Made<AppOpenAdManager>(); },
     [] { return !AppOpenAdManager::instance; }},
    {"FallbackInterstitialManager::instance",
     [] { FallbackInterstitialManager::instance = Made<FallbackInterstitialManager>(); },
     [] { return !FallbackInterstitialManager::instance; }},
    {"RemoteConfigControl::instance", [] { RemoteConfigControl::instance = Made<RemoteConfigControl>(); },
     [] { return !RemoteConfigControl::instance; }},
    {"AnalyticsManager::instance", [] { AnalyticsManager::instance = Made<AnalyticsManager>(); },
     [] { return !AnalyticsManager::instance; }},
    {"AnalyticsSetupManager::instance",
     [] { AnalyticsSetupManager::instance = Made<AnalyticsSetupManager>(); },
     [] { return !AnalyticsSetupManager::instance; }},
    {"NotificationManager::instance", [] { NotificationManager::instance = Made<NotificationManager>(); },
     [] { return !NotificationManager::instance; }},
    {"BackgroundMusic::instance", [] { BackgroundMusic::instance = Made<BackgroundMusic>(); },
     [] { return !BackgroundMusic::instance; }},
    {"GloabalVirable::instance", [] { GloabalVirable::instance = Made<GloabalVirable>(); },
     [] { return !GloabalVirable::instance; }},
    {"Master::Instance", [] { Master::Instance = Made<Master>(); }, [] { return !Master::Instance; }},
    {"EventDispatcher::s_instance", [] { EventDispatcher::s_instance = Made<EventDispatcher>(); },
     [] { return !EventDispatcher::s_instance; }},
    {"SpokenLabels::instance", [] { SpokenLabels::instance = Made<SpokenLabels>(); },
     [] { return SpokenLabels::instance == nullptr; }},
    {"AdService::Current()", [] { AdService::Install(Made<WhiteArea>(), &noAds); },
     [] { return AdService::Current() == nullptr; }},
    {"MonoSingleton<AudioManager>", [] { MonoSingleton<AudioManager>::m_Instance = Made<AudioManager>(); },
     [] { return !MonoSingleton<AudioManager>::m_Instance; }},
    {"MonoSingleton<UIManager>", [] { MonoSingleton<UIManager>::m_Instance = Made<UIManager>(); },
     [] { return !MonoSingleton<UIManager>::m_Instance; }},
    {"MonoSingleton<PoolManager>", [] { MonoSingleton<PoolManager>::m_Instance = Made<PoolManager>(); },
     [] { return !MonoSingleton<PoolManager>::m_Instance; }},
    // Flags, counters and what the run has gathered.
    {"Tool::selectedContentIndex", [] { Tool::selectedContentIndex = 5; },
     [] { return Tool::selectedContentIndex == 0; }},
    {"GameManager flags",
     [] {
         // When a row covers several values, every one of them has to be changed here. The check
         // that the case is dirty passes as soon as one value differs, so a forgotten one would go
         // unnoticed and its reset would never be tested.
         GameManager::interactable = GameManager::pointerInDrawArea = GameManager::clickDownOnDrawArea = true;
     },
     [] {
         // The conditions are joined with "and", so a single flag left over from the earlier world
         // is enough to fail the row.
         return !GameManager::interactable && !GameManager::pointerInDrawArea &&
                !GameManager::clickDownOnDrawArea;
     }},
    {"CameraDrag flags",
     [] { CameraDrag::touchBegan = CameraDrag::isRunning = CameraDrag::isCameraDraging = true; },
     [] { return !CameraDrag::touchBegan && !CameraDrag::isRunning && !CameraDrag::isCameraDraging; }},
    {"CameraZoom sizes and factor",
     [] {
         // The values only need to differ from the starting ones: 3 against 0 for the two sizes,
         // and 1 against 0.01 for the factor.
         CameraZoom::currentOrthographicSize = CameraZoom::initialOrthographicSize = 3;
         CameraZoom::factor = 1;
     },
     [] {
         // The factor starts at 0.01 and not at zero, so a reset that merely clears everything
         // would fail. The f suffix matters: 0.01 has no exact float form, so a float never equals
         // the double literal 0.01.
         return CameraZoom::currentOrthographicSize == 0 && CameraZoom::initialOrthographicSize == 0 &&
                CameraZoom::factor == 0.01f;
     }},
    {"CameraZoom flags",
     [] {
         // These five are independent switches, all off in a fresh process, so turning them all on
         // makes each one count in the check below.
         CameraZoom::isRunning = CameraZoom::zoomStartedBefore = CameraZoom::isCameraZooming = true;
         CameraZoom::zoomInPress = CameraZoom::zoomOutPress = true;
     },
     [] {
         return !CameraZoom::isRunning && !CameraZoom::zoomStartedBefore && !CameraZoom::isCameraZooming &&
                !CameraZoom::zoomInPress && !CameraZoom::zoomOutPress;
     }},
    {"WebPrint::isRunning", [] { WebPrint::isRunning = true; }, [] { return !WebPrint::isRunning; }},
    {"ShapePart::colorLerpSpeed", [] { ShapePart::colorLerpSpeed = 1; },
     [] { return ShapePart::colorLerpSpeed == 7; }},
    {"Area::shapesDrawingContents", [] { Area::shapesDrawingContents.emplace_back(nullptr); },
     [] { return Area::shapesDrawingContents.empty(); }},
    {"ShapesTable::shapes", [] { ShapesTable::shapes.emplace_back(nullptr); },
     [] { return ShapesTable::shapes.empty(); }},
    {"DrawingPictures::byKey", [] { DrawingPictures::Register("Pencil/Red", nullptr); },
     [] { return DrawingPictures::byKey.empty(); }},
    {"BackgroundMusic::lastRandomNumber", [] { BackgroundMusic::lastRandomNumber = 3; },
     [] { return BackgroundMusic::lastRandomNumber == 0; }},
    {"AppOpenAdManager flags",
     [] {
         // Two of these flags are true in a fresh process, so dirtying them means setting them to
         // false, while ResumeFromAds goes the other way. Resetting all three to the same value
         // would be wrong.
         AppOpenAdManager::isStart = AppOpenAdManager::ConfigResumeApp = false;
         AppOpenAdManager::ResumeFromAds = true;
     },
     [] {
         return AppOpenAdManager::isStart && AppOpenAdManager::ConfigResumeApp &&
                !AppOpenAdManager::ResumeFromAds;
     }},
    {"AppOpenAdManager::actionFullAds", [] { AppOpenAdManager::actionFullAds = [] {}; },
     [] { return !AppOpenAdManager::actionFullAds; }},
    {"AdsManager actions and positions",
     [] {
         // A lambda with an empty body is still something to call, so the actions read as set and
         // "!" gives false. The position text is arbitrary and only has to be non-empty.
         AdsManager::actionFullAds = AdsManager::actionRewarded = [] {};
         AdsManager::forceAdsPosition = AdsManager::rewardAdsPosition = "draw_select";
     },
     [] {
         return !AdsManager::actionFullAds && !AdsManager::actionRewarded &&
                AdsManager::forceAdsPosition.empty() && AdsManager::rewardAdsPosition.empty();
     }},
    {"FallbackInterstitialManager::actionFullAds", [] { FallbackInterstitialManager::actionFullAds = [] {}; },
     [] { return !FallbackInterstitialManager::actionFullAds; }},
    {"RemoteConfigControl hooks",
     [] {
         // The timing hook takes three numbers, so it cannot share the chained assignment of the
         // two hooks that take none.
         RemoteConfigControl::onCheckBanner = RemoteConfigControl::onHideBanner = [] {};
         RemoteConfigControl::onAppOpenTiming = [](double, double, double) {};
     },
     [] {
         return !RemoteConfigControl::onCheckBanner && !RemoteConfigControl::onHideBanner &&
                !RemoteConfigControl::onAppOpenTiming;
     }},
    // The engine's own, which each World holds.
    {"the screen",
     [] {
         // Each setting moves away from its starting value: the size from 720x1280 to 1920x1080,
         // the stage aspect from 0 to 0.5625, and the orientation from portrait to automatic.
         engine::Screen::SetSize(1920, 1080);
         engine::Screen::SetStageAspect(9.0f / 16.0f);
         engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
     },
     [] {
         // The aspect can be compared with 0 exactly because the fresh value is a plain zero and
         // not the result of a calculation. Width and height are both checked, so a screen turned
         // on its side fails.
         return engine::Screen::width() == 720 && engine::Screen::height() == 1280 &&
                engine::Screen::stageAspect() == 0 &&
                engine::Screen::orientation() == engine::ScreenOrientation::Portrait;
     }},
    {"the mobile switch", [] { engine::Input::SetMobilePlatform(true); },
     [] { return !engine::Input::isMobilePlatform(); }},
    {"the services", [] { platform::Services::Install<int>(std::make_shared<int>(7)); },
     [] { return platform::Services::Get<int>() == nullptr; }},
};

class FreshWorldTest : public ::testing::TestWithParam<StaticCase> {};

// The row is run twice because a reset can hang on two different moments. The first block shows
// that creating a world is enough by itself, and the second that nothing survives the end of the
// previous one.
TEST_P(FreshWorldTest, WhatOneWorldChangedTheNextStartsWithout) {
    const StaticCase& c = GetParam();
    {
        testing_world::TestWorld first;
        // Most rows create objects through Made, so an empty scene is loaded before the state is
        // dirtied.
        first.LoadEmpty();
        c.dirty();
        // Without this check a row whose dirty() changes nothing would pass both expectations and
        // prove nothing. As an assertion it ends the test at once.
        ASSERT_FALSE(c.fresh()) << "the case must change what it checks";
        // The second world is created while the first is still in scope, so the clean state cannot
        // come from the first one's destructor. No scene is loaded into it: construction alone has
        // to do the work.
        testing_world::TestWorld later;
        EXPECT_TRUE(c.fresh()) << "a world made while another lives";
    }
    {
        // The state is dirtied again because creating the second world above has already reset it.
        // This time the world is destroyed at the closing brace, before the next one exists.
        testing_world::TestWorld first;
        first.LoadEmpty();
        c.dirty();
    }
    // The state is read only after this world has been created. What it looks like between the two
    // worlds is left open, so either the end of one or the start of the other may do the cleaning.
    testing_world::TestWorld next;
    EXPECT_TRUE(c.fresh()) << "a world made after the last one ended";
}

// GoogleTest does not accept colons, spaces or angle brackets in a parameter's name, so only
// letters and digits are kept. "Tool::selectedContentIndex" becomes "ToolselectedContentIndex",
// and "the screen" becomes "thescreen".
std::string CaseName(const ::testing::TestParamInfo<StaticCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) {
        // The cast is needed because isalnum is undefined for negative values other than EOF, and
        // a plain char may be negative.
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    }
    return name;
}

// The whole array is passed, so a row added to the table becomes a test of its own with no change
// here.
INSTANTIATE_TEST_SUITE_P(Statics, FreshWorldTest, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
