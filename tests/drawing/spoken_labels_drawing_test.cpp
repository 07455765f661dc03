// The drawing screen and the album heard: every control has a label in the label list, a long
// press on a tool says it and leaves the tool as it was, and the trash dialog says its question
// as it opens.

#include <string>
#include <vector>

#include "drawing/album_fixture.h"
#include "drawing/drawing_fixture.h"
#include "drawing/game_manager.h"
#include "drawing/tool.h"
#include "engine/ui/bring_into_view.h"
#include "frame/audio/spoken_labels.h"
#include "platform/audio.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"
#include "support/spoken_label_checks.h"

namespace drawing_testing {
namespace {

using namespace engine;
using spoken_label_checks::ExpectEveryControlListed;
using spoken_label_checks::ListedKeys;
using namespace Quillon::Pictura::Logic;

class SpokenDrawingTest : public DrawingTest {
protected:
    // The start-up scene's speaker, with a short recording for every key.
    void AddSpeaker() {
        auto* object = GameObject::Create("SpokenLabels");
        object->SetActive(false);
        speaker = object->AddComponent<AudioSource>();
        speaker->playOnAwake = false;
        auto* labels = object->AddComponent<SpokenLabels>();
        labels->source = speaker;
        labels->recordings = [](const std::string& key) {
            return AudioClip::Create(key, std::vector<float>(2205, 0.1f), 1, 22050);
        };
        object->SetActive(true);
    }
    std::string Said() const { return speaker && speaker->clip ? speaker->clip->name() : ""; }

    AudioSource* speaker = nullptr;
};

TEST_F(SpokenDrawingTest, EveryControlOfTheDrawingScreenIsInTheLabelList) {
    const auto keys = ListedKeys();
    OpenGame();
    EXPECT_GT(ExpectEveryControlListed(keys), 20);
    // The templates of the colours and stamps are not in the scene until a tool shows them.
    for (const char* tool : {"Pencil", "PatternBrush", "StampTool", "Bucket"}) {
        for (const auto& content : ToolNamed(tool).contents) {
            auto* control = content->GetComponent<Selectable>();
            ASSERT_NE(control, nullptr);
            EXPECT_TRUE(keys.count(SpokenLabels::KeyOf(SpokenLabels::LabelOf(*control))))
                << tool << "'s " << content->gameObject()->name << " is not in the label list";
        }
    }
}

using SpokenAlbumTest = album_test::AlbumTest;

TEST_F(SpokenAlbumTest, EveryControlOfTheAlbumIsInTheLabelList) {
    OpenAlbumWithDefaults();
    EXPECT_GT(ExpectEveryControlListed(ListedKeys()), 20) << "pictures, page dots, arrows";
}

TEST_F(SpokenDrawingTest, ALongPressOnAToolSaysItsNameAndKeepsTheToolInHand) {
    OpenGame();
    AddSpeaker();
    world.Step();
    Tool* before = Manager().currentTool.get();
    ASSERT_NE(before, &ToolNamed("DripBrush"));
    auto* brush = world.Find("DripBrush");
    BringIntoView(brush);
    const auto centre = EventSystem::current()->ScreenCenterOf(brush);
    ASSERT_TRUE(centre);
    Press(*centre);
    world.StepSeconds(0.8f);
    Release(*centre);
    world.Step();
    EXPECT_EQ(Said(), "paint-brush");
    EXPECT_EQ(Manager().currentTool.get(), before);
    Tap("DripBrush");
    EXPECT_EQ(Manager().currentTool.get(), &ToolNamed("DripBrush")) << "a tap still picks it";
}

TEST_F(SpokenDrawingTest, TheTrashDialogSaysItsQuestionAsItOpens) {
    OpenGame();
    AddSpeaker();
    world.Step(2);
    EXPECT_EQ(Said(), "") << "its question is not said while the dialog is hidden";
    Tap("ShowTrashConfirmDialog");
    world.Step();
    EXPECT_EQ(Said(), "clear-this-picture");
}

}  // namespace
}  // namespace drawing_testing
