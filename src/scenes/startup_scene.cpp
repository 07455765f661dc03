/*
 * Builds the first scene from a freshly loaded story pack: a camera, the service objects and a
 * splash canvas with a progress bar. The pack is loaded before any object is made, so a failed
 * load leaves nothing half built. AddServices hands the pack's catalogue, sounds and notification
 * texts to the components that use them, while AddSplash needs only its picture. The two sound
 * helpers are wired while inactive and switched on last.
 */
#include "scenes/startup_scene.h"

#include <system_error>

#include "ads/ads_manager.h"
#include "ads/app_open_ad_manager.h"
#include "ads/fallback_interstitial_manager.h"
#include "analytics/analytics_manager.h"
#include "analytics/analytics_setup_manager.h"
#include "analytics/remote_config_control.h"
#include "engagement/notification_manager.h"
#include "frame/audio/audio_manager.h"
#include "frame/audio/press_feedback.h"
#include "frame/audio/spoken_labels.h"
#include "frame/singleton/gloabal_virable.h"
#include "scenes/pack_cache.h"
#include "scenes/scene_kit.h"
#include "stories/splash.h"

using namespace engine;
using namespace scene_kit;

namespace {
// Used by both the camera and the canvas's backdrop, so a strip the backdrop does not cover shows
// the same colour.
const Color kBackground = Color::FromBytes(255, 204, 77);

void AddServices(const StoryPack& pack) {
    auto* global = GameObject::Create("GloabalVirable")->AddComponent<GloabalVirable>();
    global->videoDatasList = pack.catalogue;
    // The index and the data below must describe the same entry, so both come from defaultEntry.
    global->indexMode = pack.defaultEntry;
    global->videoData = pack.catalogue->GetData(pack.defaultEntry);

    GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    GameObject::Create("AppOpenAdManager")->AddComponent<AppOpenAdManager>();
    GameObject::Create("FallbackInterstitialManager")->AddComponent<FallbackInterstitialManager>();
    // The holder does not survive by itself; the set-up component's object carries it.
    auto* setup = GameObject::Create("AnalyticsSetupManager");
    setup->AddComponent<RemoteConfigControl>();
    setup->AddComponent<AnalyticsSetupManager>();
    GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();

    auto* notifications = GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    notifications->data = pack.notifications;
    notifications->contents = pack.notificationTexts;

    auto* audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    audio->audioAsset = pack.sounds;
    // The effect pool copies this source for each sound (the rating popup's click).
    audio->audioTemplate = GameObject::CreateTemplate("AudioSource")->AddComponent<AudioSource>();

    auto* feedback = GameObject::Create("PressFeedback");
    // Inactive while it is put together, so that the audio source does not play before playOnAwake
    // is cleared and PressFeedback does not start without its source.
    feedback->SetActive(false);
    auto* voice = feedback->AddComponent<AudioSource>();
    voice->playOnAwake = false;
    feedback->AddComponent<PressFeedback>()->source = voice;
    // Presses are to be heard in later scenes too, so the object must outlast this one.
    DontDestroyOnLoad(feedback);
    feedback->SetActive(true);

    // The labels said aloud: the pack's labels/KEY.wav, made at build time from labels.json in
    // the narration voice. A pack without them (or without one) stays silent.
    auto* labels = GameObject::Create("SpokenLabels");
    labels->SetActive(false);
    auto* speaker = labels->AddComponent<AudioSource>();
    speaker->playOnAwake = false;
    auto* spoken = labels->AddComponent<SpokenLabels>();
    spoken->source = speaker;
    // The root is copied into the function, which is kept by the component and called long after
    // the pack reference has gone out of scope.
    spoken->recordings = [root = pack.root](const std::string& key) -> std::shared_ptr<AudioClip> {
        const auto file = root / "labels" / (key + ".wav");
        std::error_code error;
        // With the error code a failing file system counts as a missing recording and does not
        // throw. The key "play" looks for labels/play.wav, and the file is read anew at each call.
        if (!std::filesystem::is_regular_file(file, error)) return nullptr;
        return AudioClip::Load(file.string());
    };
    DontDestroyOnLoad(labels);
    labels->SetActive(true);
}

void AddSplash(const StoryPack& pack) {
    auto* canvas = AddCanvas("Canvas");
    auto* background = GameObject::CreateUI("Background", canvas->transform());
    Stretch(background);
    AddPanel(background, kBackground);

    auto* picture = GameObject::CreateUI("SplashPicture", canvas->transform());
    // Heights count from the middle of the canvas: the picture spans -160 to 400, the title -340
    // to -180 and the track -438 to -402, so none overlaps the next. Resizing one means checking
    // its neighbours.
    At(picture, {0.5f, 0.5f}, {0, 120}, {560, 560});
    AddPanel(picture, Color::white(), pack.splash);

    auto* title = GameObject::CreateUI("Title", canvas->transform());
    At(title, {0.5f, 0.5f}, {0, -260}, {600, 160});
    AddLabel(title, "Lexibo", 120, Color::FromBytes(60, 40, 120));

    auto* track = GameObject::CreateUI("ProgressTrack", canvas->transform());
    At(track, {0.5f, 0.5f}, {0, -420}, {520, 36});
    AddPanel(track, Color::FromBytes(255, 240, 200));
    auto* fill = GameObject::CreateUI("ProgressBar", track->transform());
    Stretch(fill);
    auto* bar = AddPanel(fill, Color::FromBytes(60, 40, 120));
    // The bar always has the track's full size and progress only uncovers it: a fillAmount of 0.25
    // shows 130 of its 520 units. It starts at 0, so the track looks empty at first.
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0;

    auto* splash = GameObject::Create("Splash")->AddComponent<Splash>();
    splash->progressBar = bar;
}
}  // namespace

void BuildStartupScene(const std::filesystem::path& packRoot) {
    const auto pack = ReloadPackAt(packRoot);
    AddCamera(kBackground);
    AddServices(*pack);
    AddSplash(*pack);
}
