// With the parental gate on, the menu's "Rate" and "More" and the player's store link open only
// once an adult has passed the gate; a wrong answer stays in the app.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engagement/parental_gate.h"
#include "platform/canvas_group.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "stories/stories_fixture.h"
#include "stories/video_manger.h"

using namespace engine;

namespace stories_testing {
namespace {

// Indexed by digit, so kWords[7] is "seven". No word here contains another, which lets Answer
// search for each of them separately without counting a digit twice.
const char* const kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// Runs the stories with the gate switched on and a link set for "More". The settings are made in
// the constructor, before a test launches the menu.
class StoriesGateTest : public StoriesTest {
protected:
    StoriesGateTest() {
        Settings::SetFromFile("app.parental_gate", "true");
        Settings::SetFromFile("store.more_apps_link", "https://store.example/maker");
    }
    // Looks the gate up afresh on each call and gives null when the scene has none.
    ParentalGate* Gate() const {
        auto* object = world.Find("ParentalGate");
        return object ? object->GetComponent<ParentalGate>() : nullptr;
    }
    // As a grown-up does: reads the question and the keys' labels on screen, then taps the
    // digits asked for in order (or, for a wrong answer, a digit that was not asked first).
    void Answer(bool right) {
        // A failed ASSERT in this helper ends the helper only; the calling test carries on with
        // its next line.
        ParentalGate* gate = Gate();
        ASSERT_NE(gate, nullptr);
        ASSERT_TRUE(gate->isShowing());
        const std::string question = world.Find("ParentalGateQuestion")->GetComponent<Text>()->text;
        // Pairs of position in the question and digit. The search runs digit by digit, so a
        // question asking for seven, two, nine is found as 2, 7, 9; sorting by position restores
        // the order 7, 2, 9 in which the keys must be tapped.
        std::vector<std::pair<std::size_t, int>> asked;
        for (int digit = 0; digit < 10; ++digit) {
            for (auto at = question.find(kWords[digit]); at != std::string::npos;
                 at = question.find(kWords[digit], at + 1))
                asked.emplace_back(at, digit);
        }
        std::sort(asked.begin(), asked.end());
        ASSERT_EQ(asked.size(), 3u) << question;
        // One tap on the digit after the first one asked, with 9 wrapping round to 0, so it always
        // differs from the right first key. The position is no longer used.
        if (!right) asked = {{0, (asked[0].second + 1) % 10}};
        for (const auto& [at, digit] : asked) {
            std::string key;
            // A key's number is not taken to be its digit: all ten labels are read again for each
            // tap, and the key showing the wanted digit is chosen.
            for (int i = 1; i <= 10; ++i) {
                const std::string name = "GateNumber-" + std::to_string(i);
                if (world.Find(name + "Label")->GetComponent<Text>()->text == std::to_string(digit))
                    key = name;
            }
            ASSERT_FALSE(key.empty()) << "no key is labelled " << digit;
            Tap(key);
            world.Step();
        }
    }
};

struct LinkCase {
    const char* name;
    const char* button;  // on the menu, or null for the player's store link
    const char* link;
};

class GatedLink : public StoriesGateTest, public ::testing::WithParamInterface<LinkCase> {
protected:
    void AskToLeave() {
        if (GetParam().button) {
            Tap(GetParam().button);
        } else {
            // The player's link is asked for by calling the method directly, without a tap on a
            // control.
            VideoManger::instance->Rate();
        }
        world.Step();
    }
};

// Follows one request through refusal, rest and success. Closing the resting picture does not end
// the rest, so an immediate second request meets the same picture, and a question can be answered
// again after the wait.
TEST_P(GatedLink, OpensOnlyAfterTheGate) {
    LaunchToMenu();
    if (!GetParam().button) OpenEntry(0);
    AskToLeave();
    EXPECT_TRUE(device->opened.empty()) << "no link opens without the gate";
    Answer(false);
    EXPECT_TRUE(Gate()->isResting()) << "a wrong answer puts the resting picture up";
    EXPECT_TRUE(world.Find("ParentalGateRest"));
    EXPECT_FALSE(world.Find("ParentalGateCard"));
    EXPECT_TRUE(device->opened.empty()) << "a wrong answer stays in the app";
    Tap("CloseParentalGateRest");
    EXPECT_FALSE(Gate()->isShowing());

    AskToLeave();
    EXPECT_TRUE(Gate()->isResting()) << "asked again at once, the gate still rests";
    Tap("CloseParentalGateRest");
    world.StepSeconds(5.5f);
    AskToLeave();
    Answer(true);
    // Must be an ASSERT, because the next line reads the first element.
    ASSERT_EQ(device->opened.size(), 1u);
    EXPECT_EQ(device->opened[0], GetParam().link);
    EXPECT_FALSE(Gate()->isShowing());
}

// In the store links %26 and %3D are the percent-encoded forms of & and =, so the odd characters
// stay part of the id value and do not start another parameter.
INSTANTIATE_TEST_SUITE_P(
    Links, GatedLink,
    ::testing::Values(LinkCase{"MenuRate", "Rate", "market://details?id=test.lexibo%26x%3D1"},
                      LinkCase{"MenuMore", "More", "https://store.example/maker"},
                      LinkCase{"PlayerRate", nullptr, "market://details?id=test.lexibo%26x%3D1"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(StoriesGateTest, TheGateCoversTheMenuSoItsButtonsTakeNoTap) {
    LaunchToMenu();
    Tap("Rate");
    world.Step();
    auto* canvas = world.Find("ParentalGateCanvas")->GetComponent<Canvas>();
    // A higher sorting order puts the gate above the connection canvas as well; blocking raycasts
    // is what stops taps from reaching the buttons beneath.
    EXPECT_GT(canvas->sortingOrder, world.Find("ConnectionCanvas")->GetComponent<Canvas>()->sortingOrder);
    EXPECT_TRUE(Gate()->canvasGroup->blocksRaycasts);
}

TEST_F(StoriesGateTest, WithoutItsTextsInThePackTheSceneHasNoGateAndOpensNothing) {
    world.ExpectLogged("parental_gate.json: the file is missing or unreadable");
    world.ExpectLogged("this scene has no parental gate");
    std::filesystem::remove(PackRoot() / "parental_gate.json");
    LaunchToMenu();
    // Restores the removed file as soon as the menu is up, before the checks, so the pack is whole
    // again whatever they find.
    WritePack(PackRoot());
    EXPECT_TRUE(world.console().ContainsText("Parental gate: "));
    EXPECT_TRUE(world.console().ContainsText("parental_gate.json"));
    Tap("Rate");
    // Without a gate the link stays shut; a missing text file must not turn into free passage.
    EXPECT_TRUE(device->opened.empty());
}

}  // namespace
}  // namespace stories_testing

namespace stories_testing {
namespace {

// The grown-ups' music and sounds switches on the menu turn only once the gate is passed.
struct SwitchCase {
    const char* button;
    const char* key;
    const char* label;  // shown once switched off
};

class GatedSoundSwitch : public StoriesGateTest, public ::testing::WithParamInterface<SwitchCase> {
protected:
    // Reads the text on the switch through its path, for example ToggleMusic/ToggleMusicLabel.
    std::string Label() const {
        return world.Find(std::string(GetParam().button) + "/" + GetParam().button + "Label")
            ->GetComponent<Text>()
            ->text;
    }
};

TEST_P(GatedSoundSwitch, TurnsOnlyAfterTheGateAndIsKept) {
    LaunchToMenu();
    const std::string on = Label();
    Tap(GetParam().button);
    world.Step();
    Answer(false);
    // A switch without a stored value counts as on here, so this holds both when the key is
    // missing and when it is 1.
    EXPECT_EQ(PlayerPrefs::GetInt(GetParam().key, 1), 1);
    EXPECT_EQ(Label(), on);
    Tap("CloseParentalGateRest");
    world.StepSeconds(5.5f);
    Tap(GetParam().button);
    world.Step();
    Answer(true);
    // With a default of 1, a 0 can only come from a stored value, so this shows that the choice
    // was saved.
    EXPECT_EQ(PlayerPrefs::GetInt(GetParam().key, 1), 0);
    EXPECT_EQ(Label(), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Switches, GatedSoundSwitch,
                         ::testing::Values(SwitchCase{"ToggleMusic", "music_on", "Music\nOff"},
                                           SwitchCase{"ToggleSounds", "sounds_on", "Sounds\nOff"}));

}  // namespace
}  // namespace stories_testing
