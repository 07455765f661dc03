// With the parental gate on, the menu's "Rate" and "More" and the player's store link open only
// once an adult has passed the gate; a wrong answer stays in the app.

#include <gtest/gtest.h>

#include "engagement/parental_gate.h"
#include "platform/canvas_group.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "stories/stories_fixture.h"
#include "stories/video_manger.h"

using namespace engine;

namespace stories_testing {
namespace {

class StoriesGateTest : public StoriesTest {
protected:
    StoriesGateTest() {
        Settings::SetFromFile("app.parental_gate", "true");
        Settings::SetFromFile("store.more_apps_link", "https://store.example/maker");
    }
    ParentalGate* Gate() const {
        auto* object = world.Find("ParentalGate");
        return object ? object->GetComponent<ParentalGate>() : nullptr;
    }
    void Answer(bool right) {
        ParentalGate* gate = Gate();
        ASSERT_NE(gate, nullptr);
        ASSERT_TRUE(gate->isShowing());
        for (std::size_t i = 0; i < gate->shownNumbers.size(); ++i) {
            if ((gate->shownNumbers[i] == gate->answer) != right) continue;
            Tap("GateNumber-" + std::to_string(i + 1));
            world.Step();
            return;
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
            VideoManger::instance->Rate();
        }
        world.Step();
    }
};

TEST_P(GatedLink, OpensOnlyAfterTheGate) {
    LaunchToMenu();
    if (!GetParam().button) OpenEntry(0);
    AskToLeave();
    EXPECT_TRUE(device->opened.empty()) << "no link opens without the gate";
    Answer(false);
    EXPECT_FALSE(Gate()->isShowing());
    EXPECT_TRUE(device->opened.empty()) << "a wrong answer stays in the app";

    AskToLeave();
    Answer(true);
    ASSERT_EQ(device->opened.size(), 1u);
    EXPECT_EQ(device->opened[0], GetParam().link);
    EXPECT_FALSE(Gate()->isShowing());
}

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
    EXPECT_GT(canvas->sortingOrder, world.Find("ConnectionCanvas")->GetComponent<Canvas>()->sortingOrder);
    EXPECT_TRUE(Gate()->canvasGroup->blocksRaycasts);
}

TEST_F(StoriesGateTest, WithoutItsTextsInThePackTheSceneHasNoGateAndOpensNothing) {
    world.ExpectLogged("parental_gate.json: the file is missing or unreadable");
    world.ExpectLogged("this scene has no parental gate");
    std::filesystem::remove(PackRoot() / "parental_gate.json");
    LaunchToMenu();
    WritePack(PackRoot());
    EXPECT_TRUE(world.console().ContainsText("Parental gate: "));
    EXPECT_TRUE(world.console().ContainsText("parental_gate.json"));
    Tap("Rate");
    EXPECT_TRUE(device->opened.empty());
}

}  // namespace
}  // namespace stories_testing
