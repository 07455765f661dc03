// The kit's utilities and small components.

#include "drawing/audio_sources.h"
#include "drawing/confirm_dialog.h"
#include "drawing/escape_event.h"
#include "drawing/singleton_manager.h"
#include "drawing/table_shape.h"
#include "drawing/utility/colors.h"
#include "drawing/utility/common_util.h"
#include "drawing/white_area.h"
#include "drawing_fixture.h"
#include "platform/ui/animator.h"

using namespace engine;
using namespace Quillon::Pictura::Logic;
using Quillon::Pictura::Utility::CommonUtil;

namespace drawing_testing {
namespace {

// These tests need neither the game scene nor the colouring pack, so they start from an empty
// world and create just the objects they use.
class KitTest : public ::testing::Test {
protected:
    void SetUp() override { world.LoadEmpty(); }
    testing_world::TestWorld world;
};

// The zero goes in front of the whole text, sign included, so -3 becomes 0-3. Numbers of two or
// more digits stay as they are and are never cut.
TEST_F(KitTest, IntToStringPadsToTwoDigits) {
    const std::pair<int, const char*> cases[] = {{0, "00"},  {7, "07"},   {9, "09"},   {10, "10"},
                                                 {12, "12"}, {-3, "0-3"}, {123, "123"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(CommonUtil::IntToString(value), text) << value;
}

// The logs field tells whether the text counts as an error; the colour alone cannot, as empty and
// malformed text both give transparent black.
struct ColourCase {
    std::string text;
    Color expected;
    bool logs;
};

// Spaces after commas are accepted and a fifth value is ignored. Empty text is quietly transparent
// black, while too few channels or a word among them give the same colour and a log entry.
TEST_F(KitTest, StringRgbaToColorParsesFourChannelsOrLogs) {
    world.ExpectLogged("Input string was not in a correct format: red");
    const ColourCase cases[] = {
        {"1,0.5,0,1", {1, 0.5f, 0, 1}, false}, {"0.2, 0.4, 0.6, 0.8", {0.2f, 0.4f, 0.6f, 0.8f}, false},
        {"1,0,0,1,9", {1, 0, 0, 1}, false},    {"", {0, 0, 0, 0}, false},
        {"1,0.5,0", {0, 0, 0, 0}, true},       {"1,red,0,1", {0, 0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        // Captured messages are cleared for each case, or the first malformed text would make the
        // later ones look as if they had logged too.
        Console::Instance().ClearCaptured();
        EXPECT_EQ(CommonUtil::StringRGBAToColor(c.text), c.expected) << c.text;
        EXPECT_EQ(!Console::Instance().Captured().empty(), c.logs) << c.text;
    }
}

TEST_F(KitTest, BoolsAndStarsConvert) {
    EXPECT_EQ(CommonUtil::TrueFalseBoolToZeroOne(true), 1);
    EXPECT_EQ(CommonUtil::TrueFalseBoolToZeroOne(false), 0);
    EXPECT_TRUE(CommonUtil::ZeroOneToTrueFalseBool(1));
    // Only 1 counts as true; other non-zero numbers do not, unlike a plain C++ conversion.
    EXPECT_FALSE(CommonUtil::ZeroOneToTrueFalseBool(2));
    using Stars = TableShape::StarsNumber;
    EXPECT_EQ(CommonUtil::ShapeStarsNumberEnumToIntNumber(Stars::TWO), 2);
    // The two directions treat unknown values differently: an enum value outside the range becomes
    // -1, while a number without a matching enum value becomes ZERO.
    EXPECT_EQ(CommonUtil::ShapeStarsNumberEnumToIntNumber(static_cast<Stars>(9)), -1);
    EXPECT_EQ(CommonUtil::IntNumberToShapeStarsNumberEnum(3), Stars::THREE);
    EXPECT_EQ(CommonUtil::IntNumberToShapeStarsNumberEnum(7), Stars::ZERO);
}

TEST_F(KitTest, FindObjectsOfTagSortsByName) {
    // Created out of order on purpose, so that the expected list can only come from sorting.
    for (const char* name : {"Group-03", "Group-01", "Other", "Group-02"}) {
        GameObject::Create(name)->tag = std::string(name) == "Other" ? "Untagged" : "Group";
    }
    world.Step();
    std::vector<std::string> names;
    for (auto* object : CommonUtil::FindObjectsOfTag("Group")) names.push_back(object->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Group-01", "Group-02", "Group-03"}));
}

TEST_F(KitTest, ChildrenByTagAndTheirActivation) {
    auto* parent = GameObject::Create("Parent");
    auto* a = GameObject::Create("A", parent->transform());
    auto* b = GameObject::Create("B", parent->transform());
    b->tag = "Pointer";
    GameObject::Create("C", parent->transform())->tag = "Pointer";
    // B and C both carry the tag; the single lookup returns the first in child order.
    EXPECT_EQ(CommonUtil::FindChildByTag(parent->transform(), "Pointer"), b->transform());
    EXPECT_EQ(CommonUtil::FindChildrenByTag(parent->transform(), "Pointer").size(), 2u);
    // An empty tag matches no child, and a null parent gives an empty list instead of a crash.
    EXPECT_EQ(CommonUtil::FindChildByTag(parent->transform(), ""), nullptr);
    EXPECT_TRUE(CommonUtil::FindChildrenByTag(nullptr, "Pointer").empty());
    CommonUtil::DisableChildern(parent->transform());
    // A has no Pointer tag, which shows that the switch applies to children whatever their tag.
    EXPECT_FALSE(a->activeSelf());
    CommonUtil::EnableChildern(parent->transform());
    EXPECT_TRUE(b->activeSelf());
    // There is nothing to check afterwards; the call just has to return when the parent is null.
    CommonUtil::EnableChildern(nullptr);
}

TEST_F(KitTest, SetSizeGrowsAroundThePivot) {
    auto* object = GameObject::CreateUI("Box");
    auto* rect = object->transform()->asRect();
    rect->sizeDelta = {100, 50};
    // Pivot (0, 1) is the top left corner, which must stay in place. The box grows by 60 to the
    // right and 30 downwards, so the lower edge goes from -50 to -80 while the left and top edges
    // stay at 0.
    rect->pivot = {0, 1};
    CommonUtil::SetSize(rect, {160, 80});
    EXPECT_EQ(rect->rect().size(), Vector2(160, 80));
    EXPECT_EQ(rect->offsetMin(), Vector2(0, -80));
    EXPECT_EQ(rect->offsetMax(), Vector2(160, 0));
}

TEST_F(KitTest, RandomColoursAreOpaqueAndInRange) {
    for (int i = 0; i < 50; ++i) {
        const Color c = CommonUtil::GetRandomColor();
        EXPECT_EQ(c.a, 1);
        for (float channel : {c.r, c.g, c.b}) {
            EXPECT_GE(channel, 0);
            // The highest channel value is 254/255, about 0.996, so a full 1 would fail.
            EXPECT_LE(channel, 254.0f / 255.0f);
        }
    }
}

TEST_F(KitTest, AOneShotSoundPlaysAndGoesWithItsClip) {
    // 4410 samples at 44100 a second last 0.1 seconds, so the 0.2 seconds stepped below outlast
    // the clip.
    auto clip = AudioClip::Create("tick", std::vector<float>(4410, 0.1f), 1, 44100);
    CommonUtil::PlayOneShotClipAt(nullptr, {}, 1);
    CommonUtil::PlayOneShotClipAt(clip, {}, 0);
    // A missing clip and a volume of 0 are both silent, and neither may leave an object behind.
    EXPECT_EQ(GameObject::Find("one shot audio"), nullptr);
    CommonUtil::PlayOneShotClipAt(clip, {1, 2, 0}, 0.5f);
    auto* object = GameObject::Find("one shot audio");
    ASSERT_NE(object, nullptr);
    auto* source = object->GetComponent<AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->volume, 0.5f);
    EXPECT_EQ(source->rolloffMode, AudioRolloffMode::Linear);
    world.StepSeconds(0.2f);
    EXPECT_EQ(GameObject::Find("one shot audio"), nullptr);
}

TEST_F(KitTest, ASecondAudioSourcesRemovesItselfAndTheFirstKeepsItsSources) {
    auto* first = GameObject::Create("AudioSources");
    // The order of the two sources gives them their roles: the first is music, the second effects.
    // Both are added before AudioSources so that they are there when it looks for them.
    auto* music = first->AddComponent<AudioSource>();
    auto* effects = first->AddComponent<AudioSource>();
    first->AddComponent<AudioSources>();
    ASSERT_EQ(AudioSources::instance.get(), first->GetComponent<AudioSources>());
    EXPECT_EQ(AudioSources::instance->MusicAudioSource(), music);
    EXPECT_EQ(AudioSources::instance->SFXAudioSource(), effects);
    // A Ref turns false once its object is destroyed, which the check below relies on; a raw
    // pointer could not tell.
    Ref<GameObject> second = GameObject::Create("AudioSources");
    second->AddComponent<AudioSource>();
    second->AddComponent<AudioSources>();
    world.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(AudioSources::instance->SFXAudioSource(), effects);
}

TEST_F(KitTest, TheConfirmDialogShowsAndHidesItsBodyAndDimming) {
    auto* white = GameObject::Create("whiteArea");
    auto* animator = white->AddComponent<Animator>();
    auto* dialog = GameObject::Create("Dialog")->AddComponent<ConfirmDialog>();
    auto* body = GameObject::Create("Body", dialog->transform());
    dialog->content = body;
    body->SetActive(false);
    world.Step();
    // The test never assigns the animator; the dialog has found it by itself by the end of the
    // first frame.
    EXPECT_EQ(dialog->whiteAreaAnimator.get(), animator);
    dialog->Show();
    EXPECT_TRUE(dialog->visible);
    EXPECT_TRUE(body->activeSelf());
    dialog->Hide();
    EXPECT_FALSE(dialog->visible);
    // Hide switches the body off at once, with no frame in between, so callers need not wait.
    EXPECT_FALSE(body->activeSelf());
    EXPECT_FALSE(animator->GetBool("Running"));
}

TEST_F(KitTest, EscapeRunsTheBoundHandlers) {
    int escapes = 0;
    GameObject::Create("Escape")->AddComponent<EscapeEvent>()->escapeEvent.AddListener(
        [&escapes] { ++escapes; });
    InputFeed::KeyDown(KeyCode::Escape);
    world.Step();
    InputFeed::KeyUp(KeyCode::Escape);
    // Two more frames after the key is up show that one press runs the handler once and not in
    // each frame.
    world.Step(2);
    EXPECT_EQ(escapes, 1);
}

TEST_F(KitTest, TheSingletonManagerCreatesMissingManagersOnce) {
    auto* source = GameObject::CreateTemplate("NotificationManager");
    auto* holder = GameObject::Create("Managers");
    // The holder is inactive while the component is added and its list filled. Activating it
    // afterwards makes the component start with the complete list; on an active object it would
    // start before the list had its entry.
    holder->SetActive(false);
    holder->AddComponent<SingletonManager>()->values.emplace_back(source);
    holder->SetActive(true);
    ASSERT_NE(GameObject::Find("NotificationManager"), nullptr);
    auto* again = GameObject::Create("MoreManagers");
    again->SetActive(false);
    again->AddComponent<SingletonManager>()->values.emplace_back(source);
    // The second holder asks for a manager that is already there, so the count below must stay at
    // 1.
    again->SetActive(true);
    int found = 0;
    for (auto* root : SceneManager::GetActiveScene()->GetRootGameObjects())
        found += root->name == "NotificationManager";
    EXPECT_EQ(found, 1);
}

TEST_F(KitTest, ColoursKeepTheKitsValues) {
    using Quillon::Pictura::Utility::Colors;
    // The kit's colours are written as bytes from 0 to 255, so each channel is divided by 255. The
    // comparison is exact, so both sides have to use the same division.
    EXPECT_EQ(Colors::blueColor, Color(0, 80 / 255.0f, 1, 1));
    EXPECT_EQ(Colors::transparent, Color(0, 0, 0, 0));
    EXPECT_EQ(Colors::paleGreen, Color(181 / 255.0f, 250 / 255.0f, 152 / 255.0f, 1));
}

TEST_F(KitTest, TheWhiteAreaDrivesItsAnimator) {
    auto* object = GameObject::Create("WhiteArea");
    auto* animator = object->AddComponent<Animator>();
    // Added after the Animator, because the static reference is checked right away, without a
    // frame in between.
    object->AddComponent<WhiteArea>();
    EXPECT_EQ(WhiteArea::WhiteAreaAnimator.get(), animator);
    WhiteArea::Hide();
    EXPECT_FALSE(animator->GetBool("Running"));
}

}  // namespace
}  // namespace drawing_testing
