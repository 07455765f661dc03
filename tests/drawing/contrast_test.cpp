// Every text the scenes put on screen reads against what is behind it: each screen and dialog is
// drawn headlessly with the software renderer at 720x1280, once with a text and once without it,
// and the ink is compared with the pixels the text covers.
//
// The rule: the WCAG contrast ratio of the ink to the background is at least 4.5:1, or 3:1 for
// large text. Large means a font size of at least 32 layout pixels in the 720x1280 layout (the
// app draws one regular face, so the bold threshold never applies). The ink is the commonest
// colour among the pixels the text changes (the glyphs' solid middles, whatever effects drawn
// around them); the background is the median, channel by channel, of the same pixels drawn
// without the text, so a text over a picture, a dimming or a card is judged by what really lies
// under its letters. Outlines and shadows are left out of the drawing: the ink itself must read.
//
// The words the pack's own tool bakes into pictures (the menu's covers, the list's titles, the
// splash, the letter and word pictures) follow the same rule, sampled from the pictures it draws.
//
// Contents: the measure; the app in a test world (the pack's pictures, the story pack, how each
// screen is reached); every screen's texts; the page tag in every colour; the pack's baked words.

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads/app_open_ad_manager.h"
#include "desktop/media/media.h"
#include "desktop/media/story_clip_writer.h"
#include "desktop/media/test_clip_writer.h"
#include "desktop/render/sdl_draw_target.h"
#include "drawing/drawing_fixture.h"
#include "drawing/game_manager.h"
#include "drawing/tool_content.h"
#include "engagement/popup_internet_connection.h"
#include "engine/render/render_pipeline.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/remote_config.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "scenes/build_list.h"
#include "sdk/ads/install_ads.h"
#include "sdk/analytics/analytics_stand_in.h"
#include "sdk/attribution/attribution_stand_in.h"
#include "sdk/notifications/notification_center_stand_in.h"
#include "sdk/remote_config/remote_config_stand_in.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// ---- The measure ------------------------------------------------------------------------------

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const std::array<double, 3>& rgb) {
    return 0.2126 * Linear(rgb[0]) + 0.7152 * Linear(rgb[1]) + 0.0722 * Linear(rgb[2]);
}

double Contrast(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Pixels as 0..1 RGB, already composited.
using Pixel = std::array<double, 3>;

struct Reading {
    bool seen = false;  // the text changed some pixels
    Pixel ink{}, background{};
    double ratio = 0;
};

// `with` and `without` are the same picture with and without the words, `count` pixels each.
Reading Read(const std::function<Pixel(int)>& with, const std::function<Pixel(int)>& without, int count) {
    std::vector<int> changed;
    for (int i = 0; i < count; ++i) {
        const Pixel a = with(i), b = without(i);
        const double change =
            std::max({std::fabs(a[0] - b[0]), std::fabs(a[1] - b[1]), std::fabs(a[2] - b[2])});
        if (change > 0.1) changed.push_back(i);
    }
    Reading reading;
    if (changed.empty()) return reading;
    reading.seen = true;
    // The ink: the commonest colour, in bins of 1/16 a channel, averaged within its bin.
    std::map<int, std::vector<int>> bins;
    for (const int i : changed) {
        const Pixel a = with(i);
        int key = 0;
        for (const double c : a) key = key * 16 + std::clamp(static_cast<int>(c * 16), 0, 15);
        bins[key].push_back(i);
    }
    const auto& commonest = std::max_element(bins.begin(), bins.end(), [](const auto& x, const auto& y) {
                                return x.second.size() < y.second.size();
                            })->second;
    for (const int i : commonest) {
        const Pixel a = with(i);
        for (int c = 0; c < 3; ++c) reading.ink[c] += a[c] / static_cast<double>(commonest.size());
    }
    // The background: the median under the changed pixels, channel by channel.
    for (int c = 0; c < 3; ++c) {
        std::vector<double> values;
        values.reserve(changed.size());
        for (const int i : changed) values.push_back(without(i)[c]);
        std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
        reading.background[c] = values[values.size() / 2];
    }
    reading.ratio = Contrast(reading.ink, reading.background);
    return reading;
}

std::string Describe(const Pixel& p) {
    std::ostringstream out;
    out << "(" << std::lround(p[0] * 255) << ", " << std::lround(p[1] * 255) << ", "
        << std::lround(p[2] * 255) << ")";
    return out.str();
}

// ---- The app in a test world ------------------------------------------------------------------

class Device : public platform::DeviceServices {
public:
    platform::NetworkReachability internetReachability() const override {
        return online ? platform::NetworkReachability::ReachableViaLocalArea
                      : platform::NetworkReachability::NotReachable;
    }
    bool online = true;
    void ShowToast(const std::string&) override {}
    bool OpenURL(const std::string&) override { return true; }
    bool OpenWifiSettings() override { return true; }
    std::string packageIdentifier() const override { return "test.lexibo"; }
    std::string productName() const override { return "Lexibo"; }
};

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The pictures the pack's tool makes, as it makes them: entry covers and titles with the entry's
// name, the splash, the letters and the words list's pictures.
struct BakedPicture {
    std::string file, text;
    int width, height, hue;
};

std::vector<BakedPicture> BakedPictures() {
    std::vector<BakedPicture> pictures;
    int hue = 10;
    for (const char* name : {"ABC", "Words"}) {
        const std::string stem = name == std::string("ABC") ? "abc" : "words";
        pictures.push_back({"pictures/cover_" + stem + ".png", name, 600, 240, hue});
        pictures.push_back({"pictures/title_" + stem + ".png", name, 480, 120, hue});
        if (stem == "words") {
            int i = 0;
            for (const char* word :
                 {"Apple", "Ball", "Cat", "Dog", "Egg", "Fish", "Goat", "Hat", "Ink", "Jam"})
                pictures.push_back(
                    {"pictures/words/" + std::string(word) + ".png", word, 256, 256, hue + 37 * i++});
        }
        hue += 150;
    }
    pictures.push_back({"pictures/splash.png", "Lexibo", 512, 512, 45});
    int letterHue = 0;
    for (const char* letter : {"A", "B", "C", "D", "E", "F", "G", "H"})
        pictures.push_back(
            {"pictures/letters/" + std::string(letter) + ".png", letter, 256, 256, letterHue += 29});
    return pictures;
}

std::string Quoted(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "\"" : ", \"") + item + "\"";
    return out;
}

// A story pack over the drawing fixture's colouring pack: two entries (ABC of three clips, Words of
// two with pictures), their covers and titles drawn by the pack's own picture maker.
void WriteStoryPack(const fs::path& root) {
    for (int clip = 0; clip < 3; ++clip) {
        const fs::path file = root / ("clips/" + std::to_string(clip) + ".mp4");
        fs::create_directories(file.parent_path());
        if (!fs::exists(file)) desktop::WriteTestClip(file.string(), 32, 32, 1.0, 10, false);
    }
    for (const auto& picture : BakedPictures()) {
        fs::create_directories((root / picture.file).parent_path());
        desktop::SavePng((root / picture.file).string(),
                         desktop::DrawTitlePicture(picture.text, desktop::kDefaultFontPath, picture.width,
                                                   picture.height, picture.hue));
    }
    fs::create_directories(root / "sounds");
    desktop::WriteClickSound((root / "sounds/click.wav").string());
    const std::string abc =
        "{\"index\": 0, \"name\": \"ABC\", \"gameMode\": \"abc_vantu\", \"coverImage\": "
        "\"pictures/cover_abc.png\", "
        "\"imgTitle\": \"pictures/title_abc.png\", \"videoTitle\": [\"A\", \"B\", \"C\"], "
        "\"LexaboClips\": [" +
        Quoted({"clips/0.mp4", "clips/1.mp4", "clips/2.mp4"}) + "]}";
    const std::string words =
        "{\"index\": 1, \"name\": \"Words\", \"gameMode\": \"words\", \"coverImage\": "
        "\"pictures/cover_words.png\", \"imgTitle\": \"pictures/title_words.png\", \"videoTitle\": "
        "[\"Apple\", \"Ball\"], \"LexaboClips\": [" +
        Quoted({"clips/1.mp4", "clips/2.mp4"}) + "], \"videoPictures\": [" +
        Quoted({"pictures/words/Apple.png", "pictures/words/Ball.png"}) + "]}";
    WriteText(root / "catalogue.json", "{\"dataList\": [" + abc + ", " + words + "]}");
    WriteText(root / "pack.json",
              "{\"catalogue\": \"catalogue.json\", \"defaultEntry\": 0, \"menuRows\": 0, \"splash\": "
              "\"pictures/splash.png\", \"letters\": [" +
                  Quoted({"pictures/letters/A.png", "pictures/letters/B.png"}) +
                  "], \"songs\": [\"sounds/click.wav\"], \"sounds\": \"sounds.json\", "
                  "\"notifications\": \"notifications.json\"}");
    WriteText(root / "sounds.json",
              R"({"audioDataSet": [{"audioType": "Click", "audioClip": "sounds/click.wav"}]})");
    WriteText(root / "parental_gate.json",
              R"({"title": "For grown-ups", "question": "Tap {0}", "then": "then", "close": "Back",
                  "numbers": ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]})");
    WriteText(root / "notifications.json",
              R"({"contents": ["Story time!"], "dataList": [{"notiType": "DAILY_12_AM", "channelID": "daily",
                  "channelName": "Daily", "channelDes": "Daily stories"}]})");
}

const fs::path& PackRoot() {
    static const fs::path root =
        fs::temp_directory_path() / ("lexibo-contrast-pack-" + std::to_string(::getpid()));
    return root;
}

// How a screen is reached from a fresh launch, and whose texts are read there (a dialog's own,
// not those of the screen its scrim covers; empty: every text on screen).
struct Screenful {
    std::string name;
    std::function<void(class ContrastTest&)> reach;
    std::string owner;
    friend void PrintTo(const Screenful& screen, std::ostream* out) { *out << screen.name; }
};

class ContrastTest : public ::testing::TestWithParam<Screenful> {
public:
    static void SetUpTestSuite() {
        desktop::InstallMediaLoaders();
        desktop::InstallImageLoader();
        ASSERT_TRUE(desktop::InstallDefaultFont());
        drawing_testing::WriteColouringPack(PackRoot(), drawing_testing::DefaultPictures());
        WriteStoryPack(PackRoot());
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(PackRoot(), ignored);
    }

    ContrastTest() : world(BuildList(PackRoot())) {
        Settings::Reset();
        Settings::SetFromFile(
            "ads.sdk_key",
            "Zq3-x_9LmN0pQr7sTuVwXyZaBcDeFgHiJkLmNoPqRsTuVwXyZ012345678-9_abcdefghijklmnopqrstuvwxy");
        Settings::SetFromFile("ads.interstitial_unit", "0a1b2c3d4e5f6071");
        Settings::SetFromFile("ads.rewarded_unit", "1b2c3d4e5f607182");
        Settings::SetFromFile("ads.banner_unit", "2c3d4e5f60718293");
        Settings::SetFromFile("ads.mrec_unit", "3d4e5f60718293a4");
        Settings::SetFromFile("ads.fallback_interstitial_unit", "ca-app-pub-1234567890123456/1111111111");
        Settings::SetFromFile("ads.app_open_unit", "ca-app-pub-1234567890123456/2222222222");
        Settings::SetFromFile("ads.step_mode", "true");
        Settings::SetFromFile("store.app_details_link", "market://details?id=");
        network = sdk::InstallAdStandIns(true);
        platform::Services::Install<platform::AnalyticsSdk>(std::make_shared<sdk::AnalyticsStandIn>());
        platform::Services::Install<platform::DeviceServices>(device);
        platform::Services::Install<platform::RemoteConfigSdk>(std::make_shared<sdk::RemoteConfigStandIn>());
        platform::Services::Install<platform::AttributionSdk>(std::make_shared<sdk::AttributionStandIn>());
        platform::Services::Install<platform::LocalNotifications>(
            std::make_shared<sdk::NotificationCenterStandIn>(""));
        target = desktop::SdlDrawTarget::CreateOffscreen(720, 1280);
    }
    ~ContrastTest() override {
        network.reset();
        Settings::Reset();
    }

    void Launch() {
        world.Load("Startup");
        ASSERT_TRUE(world.StepUntilScene("Main", 15));
        world.Step(2);
    }
    void Open(const std::string& scene) {
        Launch();
        world.Load(scene);
        world.Step(3);
        world.StepSeconds(1);
    }
    void Tap(const std::string& name) { world.Tap(name); }

    std::shared_ptr<Texture> Render() {
        world.world().Extension<RenderPipeline>().Render(*target);
        return target->Capture();
    }

    // Draws the screen with the text and without it (its outlines and shadows off both times).
    Reading ReadText(Text& text) {
        std::vector<Shadow*> effects;
        for (auto* shadow : text.gameObject()->GetComponents<Shadow>()) {
            if (shadow->enabled()) effects.push_back(shadow);
        }
        for (auto* shadow : effects) shadow->SetEnabled(false);
        const auto with = Render();
        text.SetEnabled(false);
        const auto without = Render();
        text.SetEnabled(true);
        for (auto* shadow : effects) shadow->SetEnabled(true);
        const int width = with->width();
        const auto at = [width](const Texture& picture, int i) {
            const Color c = picture.GetPixel(i % width, i / width);
            return Pixel{c.r, c.g, c.b};
        };
        return Read([&](int i) { return at(*with, i); }, [&](int i) { return at(*without, i); },
                    width * with->height());
    }

    testing_world::TestWorld world;
    std::shared_ptr<sdk::LocalAdNetwork> network;
    std::shared_ptr<Device> device = std::make_shared<Device>();
    std::unique_ptr<desktop::SdlDrawTarget> target;
};

bool Under(const GameObject* object, const std::string& owner) {
    for (const GameObject* at = object; at; at = at->parent()) {
        if (at->name == owner) return true;
    }
    return false;
}

TEST_P(ContrastTest, EveryTextOnTheScreenReadsAgainstWhatIsBehindIt) {
    GetParam().reach(*this);
    if (HasFatalFailure()) return;
    int read = 0;
    for (Text* text : FindObjectsOfType<Text>()) {
        if (!text->isActiveAndEnabled() || text->text.find_first_not_of(" \n") == std::string::npos) continue;
        if (!GetParam().owner.empty() && !Under(text->gameObject(), GetParam().owner)) continue;
        const Reading reading = ReadText(*text);
        if (!reading.seen) continue;  // off screen or behind something
        ++read;
        const bool large = text->fontSize >= 32;
        const double needed = large ? 3.0 : 4.5;
        EXPECT_GE(reading.ratio, needed) << text->gameObject()->name << " \"" << text->text << "\" ("
                                         << text->fontSize << " px): ink " << Describe(reading.ink) << " on "
                                         << Describe(reading.background) << ", " << reading.ratio << ":1";
    }
    EXPECT_GT(read, 0) << "no text was seen on " << GetParam().name;
}

void Menu(ContrastTest& t) { t.Launch(); }
void Splash(ContrastTest& t) {
    t.world.Load("Startup");
    t.world.Step(3);
}
void MenuWithColouringOpen(ContrastTest& t) {
    t.Launch();
    // Whatever the menu's visit counter says, the lock is what is under test here: lift it.
    if (auto* lock = t.world.Find("DrawingLock")) lock->SetActive(false);
}
void SoundsOff(ContrastTest& t) {
    t.Launch();
    t.Tap("ToggleMusic");
    t.Tap("ToggleSounds");
    t.world.Step(2);
}
void Rating(ContrastTest& t) {
    PlayerPrefs::SetInt("rate", 1);
    t.Launch();
    t.world.StepSeconds(1);
}
void RatingPicked(ContrastTest& t) {
    Rating(t);
    t.Tap("Star-2");
    t.world.StepSeconds(1);
}
void NoConnection(ContrastTest& t) {
    t.Launch();
    t.device->online = false;
    t.world.StepSeconds(1);
    // Where the build asks for the prompt only before some operations, put it up as they would.
    if (auto* prompt = FindObjectOfType<PopupInternetConnection>(); prompt && !prompt->isShow)
        prompt->OnShow();
    t.world.Step(2);
}
void Gate(ContrastTest& t) {
    Settings::SetFromFile("app.parental_gate", "true");
    Settings::SetFromFile("store.more_apps_link", "https://store.example/maker");
    t.Launch();
    t.Tap("More");
    t.world.StepSeconds(1);
}
void Story(ContrastTest& t) {
    t.Launch();
    t.Tap("VideoItem-0");
    ASSERT_TRUE(t.world.StepUntilScene("Story", 2));
    t.world.StepSeconds(0.5f);
}
void StoryList(ContrastTest& t) {
    Story(t);
    t.world.StepSeconds(1.5f);  // the clip ends and the panel with the list button comes up
    t.Tap("ShowListLevelPopup");
    t.world.StepSeconds(1);
}
void StoryEnd(ContrastTest& t) {
    Story(t);
    t.world.StepSeconds(1.5f);
}
void WordsList(ContrastTest& t) {
    t.Launch();
    t.Tap("VideoItem-1");
    ASSERT_TRUE(t.world.StepUntilScene("Story", 2));
    t.world.StepSeconds(2);
    t.Tap("ShowListLevelPopup");
    t.world.StepSeconds(1);
}
void Album(ContrastTest& t) { t.Open("Album"); }
void Drawing(ContrastTest& t) { t.Open("Game"); }
void Trash(ContrastTest& t) {
    t.Open("Game");
    t.Tap("ShowTrashConfirmDialog");
    t.world.StepSeconds(1);
}

INSTANTIATE_TEST_SUITE_P(Screens, ContrastTest,
                         ::testing::Values(Screenful{"Splash", Splash, ""}, Screenful{"Menu", Menu, ""},
                                           Screenful{"MenuColouringOpen", MenuWithColouringOpen, ""},
                                           Screenful{"MenuSoundsOff", SoundsOff, ""},
                                           Screenful{"Rating", Rating, "RateUs"},
                                           Screenful{"RatingPicked", RatingPicked, "RateUs"},
                                           Screenful{"NoConnection", NoConnection, "PopupInternetConnection"},
                                           Screenful{"ParentalGate", Gate, "ParentalGate"},
                                           Screenful{"Story", Story, ""}, Screenful{"StoryEnd", StoryEnd, ""},
                                           Screenful{"StoryList", StoryList, "PopupLevel"},
                                           Screenful{"WordsList", WordsList, "PopupLevel"},
                                           Screenful{"Album", Album, ""}, Screenful{"Drawing", Drawing, ""},
                                           Screenful{"TrashDialog", Trash, "TrashConfirmDialog"}),
                         [](const auto& testCase) { return testCase.param.name; });

// The drawing screen's page tag writes its number in the selected colour, whichever it is: with
// every colour of the palette the number reads on its tag.
class PageTagContrastTest : public ContrastTest {};

TEST_F(PageTagContrastTest, ThePageNumberReadsInEveryColourOfThePalette) {
    Open("Game");
    auto* manager = FindObjectOfType<Quillon::Pictura::Logic::GameManager>();
    ASSERT_NE(manager, nullptr);
    auto* label = world.Find("ShapeOrder")->GetComponent<Text>();
    int colours = 0;
    for (auto* content : FindObjectsOfType<Quillon::Pictura::Logic::ToolContent>()) {
        if (!content->isActiveAndEnabled()) continue;
        manager->SelectToolContent(content);
        world.Step();
        const Reading reading = ReadText(*label);
        ASSERT_TRUE(reading.seen);
        ++colours;
        EXPECT_GE(reading.ratio, 3.0)
            << content->gameObject()->name << ": ink " << Describe(reading.ink) << " on "
            << Describe(reading.background) << ", " << reading.ratio << ":1";
    }
    EXPECT_GT(colours, 1);
}

// ---- The pack's baked words -------------------------------------------------------------------

// The pictures' words are all large (a cover's word stands over 100 px tall on the menu; the
// smallest, a letter picture's, over 60), so 3:1 applies; the covers are held to 4.5:1 besides,
// as the menu's two biggest targets.
TEST(BakedPictureContrastTest, EveryWordThePackToolDrawsReadsOnItsCard) {
    for (const auto& baked : BakedPictures()) {
        const auto with = desktop::DrawTitlePicture(baked.text, desktop::kDefaultFontPath, baked.width,
                                                    baked.height, baked.hue);
        const auto without = desktop::DrawTitleCard(baked.width, baked.height, baked.hue);
        const auto at = [](const desktop::Picture& picture, int i) {
            const auto* px = &picture.rgba[static_cast<std::size_t>(i) * 4];
            return Pixel{px[0] / 255.0, px[1] / 255.0, px[2] / 255.0};
        };
        const Reading reading = Read([&](int i) { return at(with, i); },
                                     [&](int i) { return at(without, i); }, baked.width * baked.height);
        ASSERT_TRUE(reading.seen) << baked.file;
        const double needed = baked.file.find("cover_") != std::string::npos ? 4.5 : 3.0;
        EXPECT_GE(reading.ratio, needed)
            << baked.file << " \"" << baked.text << "\": ink " << Describe(reading.ink) << " on "
            << Describe(reading.background) << ", " << reading.ratio << ":1";
    }
}

}  // namespace
