// Labels said aloud for a child who cannot read: a long press on a control says its label and
// does not press it, a tap presses it and says nothing, a dialog says its question as it opens;
// and every control of the menu and the story screen has a label the label list records.
// The test pack has recordings for "Stories", "Do you like Lexibo?" and the no-connection
// message only.

#include <gtest/gtest.h>

#include <vector>

#include "frame/audio/spoken_labels.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/services.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"
#include "stories/stories_fixture.h"
#include "support/spoken_label_checks.h"

using namespace engine;
using spoken_label_checks::ExpectEveryControlListed;
using spoken_label_checks::ListedKeys;

namespace stories_testing {
namespace {

class SpokenLabelsTest : public StoriesTest {
protected:
    AudioSource* Speaker() {
        auto* object = world.Find("SpokenLabels");
        return object ? object->GetComponent<AudioSource>() : nullptr;
    }
    // What the speaker was last given to say, by its recording's name; empty when nothing.
    std::string Said() {
        AudioSource* speaker = Speaker();
        return speaker && speaker->clip ? speaker->clip->name() : "";
    }
    void Hold(const std::string& name, float seconds) {
        auto* object = world.Find(name);
        ASSERT_NE(object, nullptr) << name;
        const auto centre = EventSystem::current()->ScreenCenterOf(object);
        ASSERT_TRUE(centre) << name;
        InputFeed::MoveMouse(*centre);
        InputFeed::PressMouse(0, *centre);
        world.StepSeconds(seconds);
        InputFeed::ReleaseMouse(0, *centre);
        world.Step(2);
    }
};

TEST_F(SpokenLabelsTest, ALongPressSaysTheLabelAndDoesNotPressTheButton) {
    LaunchToMenu();
    Hold("PlayStory", 0.8f);
    EXPECT_EQ(Said(), "stories");
    world.StepSeconds(1);
    EXPECT_EQ(world.ActiveSceneName(), "Main") << "the story button was not pressed";
}

TEST_F(SpokenLabelsTest, ALabelWithoutARecordingIsSilentAndNoError) {
    LaunchToMenu();
    Hold("More", 0.8f);
    EXPECT_EQ(Said(), "");
    EXPECT_FALSE(Speaker()->isPlaying());
    // Teardown fails on any error line.
}

TEST_F(SpokenLabelsTest, ATapPressesTheButtonAndSaysNothing) {
    LaunchToMenu();
    Tap("PlayStory");
    EXPECT_TRUE(StepUntilScene("Story", 2));
    EXPECT_EQ(Said(), "");
}

TEST_F(SpokenLabelsTest, TheRatingDialogSaysItsQuestionAsItOpens) {
    PlayerPrefs::SetInt("rate", 1);
    LaunchToMenu();
    ASSERT_NE(world.Find("RateUs"), nullptr);
    EXPECT_EQ(Said(), "do-you-like-lexibo");
}

// A device whose network comes and goes.
class SwitchedDevice : public RecordingDevice {
public:
    platform::NetworkReachability internetReachability() const override {
        return reachable ? platform::NetworkReachability::ReachableViaLocalArea
                         : platform::NetworkReachability::NotReachable;
    }
    bool reachable = true;
};

TEST_F(SpokenLabelsTest, TheNoConnectionPromptSaysItsMessageEachTimeItOpens) {
    auto offline = std::make_shared<SwitchedDevice>();
    offline->reachable = false;
    platform::Services::Install<platform::DeviceServices>(offline);
    LaunchToMenu();
    ASSERT_NE(world.Find("ConnectionPanel"), nullptr);
    EXPECT_EQ(Said(), "no-internet-connection-please-turn-on-wi-fi");
    offline->reachable = true;
    world.Step(2);
    ASSERT_EQ(world.Find("ConnectionPanel"), nullptr);
    Speaker()->clip = nullptr;
    offline->reachable = false;
    world.Step(2);
    EXPECT_EQ(Said(), "no-internet-connection-please-turn-on-wi-fi") << "said again as it comes back";
}

TEST_F(SpokenLabelsTest, AMenuWithoutTheDialogSaysNothingOnItsOwn) {
    LaunchToMenu();
    world.StepSeconds(1);
    EXPECT_EQ(Said(), "");
}

TEST_F(SpokenLabelsTest, EveryControlOfTheMenuAndTheStoryScreenIsInTheLabelList) {
    const auto keys = ListedKeys();
    // Hidden dialogs (the rating popup, the no-connection prompt) are walked too.
    LaunchToMenu();
    EXPECT_GT(ExpectEveryControlListed(keys), 5) << "the walk found the scene's controls";
    OpenEntry(0);
    EXPECT_GT(ExpectEveryControlListed(keys), 5) << "the walk found the scene's controls";
}

struct KeyCase {
    const char* label;
    const char* key;
};

TEST(SpokenLabelKeyTest, KeysAreTheLettersAndDigitsInLowerCaseJoinedByDashes) {
    for (const KeyCase& c :
         {KeyCase{"Stories", "stories"}, KeyCase{"Do you like Lexibo?", "do-you-like-lexibo"},
          KeyCase{"Music\nOn", "music-on"}, KeyCase{"Colour it!", "colour-it"},
          KeyCase{"  Page 12 ", "page-12"}, KeyCase{"?", ""},
          KeyCase{"No internet connection.\nPlease turn on Wi-Fi.",
                  "no-internet-connection-please-turn-on-wi-fi"}}) {
        EXPECT_EQ(SpokenLabels::KeyOf(c.label), c.key) << c.label;
    }
}

}  // namespace
}  // namespace stories_testing
