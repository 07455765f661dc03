#include "stories/stories_fixture.h"

#include <unistd.h>

#include <fstream>

#include "ads/app_open_ad_manager.h"
#include "desktop/media/media.h"
#include "desktop/media/story_clip_writer.h"
#include "desktop/media/test_clip_writer.h"
#include "desktop/render/sdl_draw_target.h"
#include "platform/remote_config.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/ui/button.h"
#include "scenes/build_list.h"
#include "sdk/ads/install_ads.h"
#include "sdk/attribution/attribution_stand_in.h"
#include "sdk/notifications/notification_center_stand_in.h"
#include "sdk/remote_config/remote_config_stand_in.h"

namespace fs = std::filesystem;

namespace stories_testing {

namespace {
const char* const kAbc[] = {"A", "B", "C"};

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

void WritePicture(const fs::path& file) {
    fs::create_directories(file.parent_path());
    // 64 bytes are 4 x 4 pixels of four bytes, all of the same value.
    desktop::SavePng(file.string(), {4, 4, std::vector<std::uint8_t>(64, 200)});
}

// Relative to the pack's root. The catalogue text and the files on disk both take their names from
// here, so they cannot drift apart: entry 1, clip 2 is "clips/1_2.mp4" in both.
std::string ClipPath(int entry, int clip) {
    return "clips/" + std::to_string(entry) + "_" + std::to_string(clip) + ".mp4";
}
}  // namespace

void RecordingAnalytics::LogEvent(const std::string& name,
                                  const std::vector<platform::AnalyticsParameter>& parameters) {
    SentEvent event{name, {}};
    for (const auto& p : parameters) {
        // Values are kept as text so that tests can compare plain strings. A number goes through
        // std::to_string, so 3 is recorded as "3.000000"; a value that is neither a string nor a
        // double would throw from std::get.
        const auto* text = std::get_if<std::string>(&p.value);
        event.parameters.emplace_back(p.name, text ? *text : std::to_string(std::get<double>(p.value)));
    }
    events.push_back(std::move(event));
}

// Clips and titles are counted separately so that a test can make them disagree. The mode is
// pasted in unescaped and must be valid inside a JSON string.
std::string EntryJson(int index, const std::string& mode, int clips, int titles) {
    std::string clipList, titleList;
    // The remainders keep the paths within the six clips WritePack creates, so a long entry needs
    // no more media: for index 0, clip 25 is "clips/0_1.mp4" again, with the title "B9".
    for (int i = 0; i < clips; ++i) clipList += (i ? ", \"" : "\"") + ClipPath(index % 2, i % 3) + "\"";
    for (int i = 0; i < titles; ++i)
        titleList += (i ? ", \"" : "\"") + std::string(kAbc[i % 3]) + std::to_string(i / 3 + 1) + "\"";
    return "{\"index\": " + std::to_string(index) + ", \"gameMode\": \"" + mode +
           "\", \"coverImage\": \"pictures/cover.png\", \"imgTitle\": \"pictures/title.png\", "
           "\"videoTitle\": [" +
           titleList + "], \"LexaboClips\": [" + clipList + "]}";
}

// The words entry, with a picture for each of its rows.
std::string WordsWithPictures() {
    std::string entry = EntryJson(1, "words", 2, 2);
    // The position is that of the closing brace, so the extra fields land inside the object.
    return entry.insert(
        entry.size() - 1,
        ", \"name\": \"Words\", \"videoPictures\": [\"pictures/A.png\", \"pictures/cover.png\"]");
}

// Media files are written only when missing, while the JSON files are rewritten on each call. A
// second call on the same root is therefore a cheap way to swap the catalogue or, with no
// catalogue given, to put the default one back.
void WritePack(const fs::path& root, const std::string& catalogue) {
    for (int entry = 0; entry < 2; ++entry) {
        for (int clip = 0; clip < 3; ++clip) {
            const fs::path file = root / ClipPath(entry, clip);
            if (fs::exists(file)) continue;
            fs::create_directories(file.parent_path());
            desktop::WriteTestClip(file.string(), 32, 32, 1.0, 10, false);
        }
    }
    for (const char* picture :
         {"pictures/cover.png", "pictures/title.png", "pictures/splash.png", "pictures/A.png"}) {
        if (!fs::exists(root / picture)) WritePicture(root / picture);
    }
    if (!fs::exists(root / "sounds/click.wav")) {
        fs::create_directories(root / "sounds");
        desktop::WriteClickSound((root / "sounds/click.wav").string());
    }
    // Three of the labels said aloud; the others have no recording, as in a pack made without them.
    for (const char* label : {"labels/stories.wav", "labels/do-you-like-lexibo.wav",
                              "labels/no-internet-connection-please-turn-on-wi-fi.wav"}) {
        if (fs::exists(root / label)) continue;
        fs::create_directories((root / label).parent_path());
        desktop::WriteClickSound((root / label).string());
    }
    // The first entry reads A, B, C; the second, of mode words, has two clips.
    const std::string abc =
        "{\"index\": 0, \"name\": \"ABC\", \"gameMode\": \"abc_vantu\", \"coverImage\": "
        "\"pictures/cover.png\", "
        "\"imgTitle\": \"pictures/title.png\", \"videoTitle\": [\"A\", \"B\", \"C\"], "
        "\"LexaboClips\": [\"" +
        ClipPath(0, 0) + "\", \"" + ClipPath(0, 1) + "\", \"" + ClipPath(0, 2) + "\"]}";
    // Text that is given goes to disk unchecked, which lets a test supply a catalogue that must be
    // refused.
    WriteText(root / "catalogue.json",
              catalogue.empty() ? "{\"dataList\": [" + abc + ", " + WordsWithPictures() + "]}" : catalogue);
    WriteText(
        root / "pack.json",
        R"({"catalogue": "catalogue.json", "defaultEntry": 0, "menuRows": 0, "splash": "pictures/splash.png",
                  "letters": ["pictures/A.png"], "songs": ["sounds/click.wav"], "sounds": "sounds.json",
                  "notifications": "notifications.json"})");
    WriteText(root / "sounds.json",
              R"({"audioDataSet": [{"audioType": "Click", "audioClip": "sounds/click.wav"}]})");
    WriteText(root / "parental_gate.json",
              R"({"title": "For grown-ups", "question": "Tap {0}", "then": "then", "close": "Back",
                  "numbers": ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]})");
    WriteText(root / "notifications.json",
              R"({"contents": ["Story time!"], "dataList": [{"notiType": "DAILY_12_AM", "channelID": "daily",
                  "channelName": "Daily", "channelDes": "Daily stories"}]})");
}

const fs::path& StoriesTest::PackRoot() {
    // One pack per process: CTest runs the tests of this program in parallel processes.
    static const fs::path root =
        fs::temp_directory_path() / ("lexibo-stories-pack-" + std::to_string(::getpid()));
    return root;
}

// Runs once for each suite built on this fixture, so a later suite in the same process gets the
// pack again after the one before it removed it.
void StoriesTest::SetUpTestSuite() {
    desktop::InstallMediaLoaders();
    desktop::InstallImageLoader();
    WritePack(PackRoot());
}

void StoriesTest::TearDownTestSuite() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, and a leftover folder is
    // no reason to fail a test.
    fs::remove_all(PackRoot(), ignored);
}

// The world is the first member, so the pack's folder must be ready when construction starts, and
// the world is destroyed last, after the recorders and the network pointer have been released.
StoriesTest::StoriesTest() : world(BuildList(PackRoot())) {
    // Clears what earlier code in this process may have set, so that the test starts from the
    // values below alone.
    engine::Settings::Reset();
    engine::Settings::SetFromFile(
        "ads.sdk_key",
        "Zq3-x_9LmN0pQr7sTuVwXyZaBcDeFgHiJkLmNoPqRsTuVwXyZ012345678-9_abcdefghijklmnopqrstuvwxy");
    // This unit and the app-open unit are named constants because tests pass the same names to the
    // network to complete, close or count ads.
    engine::Settings::SetFromFile("ads.interstitial_unit", kInterstitial);
    engine::Settings::SetFromFile("ads.rewarded_unit", "1b2c3d4e5f607182");
    engine::Settings::SetFromFile("ads.banner_unit", "2c3d4e5f60718293");
    engine::Settings::SetFromFile("ads.mrec_unit", "3d4e5f60718293a4");
    engine::Settings::SetFromFile("ads.fallback_interstitial_unit", "ca-app-pub-1234567890123456/1111111111");
    engine::Settings::SetFromFile("ads.app_open_unit", kAppOpen);
    engine::Settings::SetFromFile("ads.step_mode", "true");
    engine::Settings::SetFromFile("store.app_details_link", "market://details?id=");
    // Kept so that a test can play the network's part: finish a load, close an ad, count
    // impressions.
    network = sdk::InstallAdStandIns(true);
    // The fixture shares the two recorders with the services, so a test can read what the app sent
    // straight from its members.
    platform::Services::Install<platform::AnalyticsSdk>(analytics);
    platform::Services::Install<platform::DeviceServices>(device);
    platform::Services::Install<platform::RemoteConfigSdk>(std::make_shared<sdk::RemoteConfigStandIn>());
    platform::Services::Install<platform::AttributionSdk>(std::make_shared<sdk::AttributionStandIn>());
    // No data folder: its records stay in memory.
    platform::Services::Install<platform::LocalNotifications>(
        std::make_shared<sdk::NotificationCenterStandIn>(""));
}

StoriesTest::~StoriesTest() {
    // The world is still alive at this point. Its check of the log follows when the members are
    // destroyed, and can still fail the test.
    network.reset();
    engine::Settings::Reset();
}

bool StoriesTest::StepUntilScene(const std::string& name, float seconds) {
    return world.StepUntilScene(name, seconds);
}

void StoriesTest::LaunchToMenu() {
    world.Load("Startup");
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_TRUE(StepUntilScene("Main"));
    world.Step(2);
}

void StoriesTest::Tap(const std::string& name) { world.Tap(name); }

void StoriesTest::OpenEntry(int index) {
    // The menu has to be up already, because the row is found by the entry's index in its object
    // name.
    Tap("VideoItem-" + std::to_string(index));
    ASSERT_TRUE(StepUntilScene("Story", 1));
    world.Step(3);
}

}  // namespace stories_testing
