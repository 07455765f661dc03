// Which object the pointer reaches and what it gets: the top-most graphic takes it, canvas
// groups let it through or switch controls off, a click needs press and release on one button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/ui_fixture.h"

using engine::EventTriggerType;
using engine::GameObject;
using engine::Vector2;
namespace Feed = engine::InputFeed;

namespace {

using ui_testing::UiTest;

// Two buttons stacked at the screen centre: "Back" drawn first, "Front" over it.
class StackedButtonsTest : public UiTest {
protected:
    // Siblings made later are drawn later, so creating Back before Front puts Front on top. Both
    // sit at the screen centre: Back covers offsets of -100 to 100 on each axis and Front -50 to
    // 50, which leaves a ring where only Back can be hit.
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        back = MakeButton("Back", canvas->transform(), {0, 0}, {200, 200}, &backClicks);
        front = MakeButton("Front", canvas->transform(), {0, 0}, {100, 100}, &frontClicks);
    }
    engine::Canvas* canvas = nullptr;
    engine::Button* back = nullptr;
    engine::Button* front = nullptr;
    // The buttons add to these counters through the pointers passed in SetUp. They are not reset
    // within a test, so later expectations are running totals.
    int backClicks = 0;
    int frontClicks = 0;
};

TEST_F(StackedButtonsTest, TheTopMostGraphicGetsTheClick) {
    Tap(Screen({0, 0}));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    Tap(Screen({80, 80}));  // outside Front, inside Back
    EXPECT_EQ(backClicks, 1);
    // Still 1: the tap in the ring must not reach Front as well, since 80 lies beyond its half
    // size of 50.
    EXPECT_EQ(frontClicks, 1);
}

// Upper is made after the fixture's canvas, so with orders 10 against 5 the older canvas wins only
// if sorting order outranks creation order. Dropping it to 0 turns the result round.
TEST_F(StackedButtonsTest, ALaterCanvasBySortingOrderIsOnTopWhateverItsPlaceInTheScene) {
    auto* upper = MakeCanvas("Upper", 5);
    int upperClicks = 0;
    MakeButton("Upper", upper->transform(), {0, 0}, {50, 50}, &upperClicks);
    canvas->sortingOrder = 10;
    Tap(Screen({0, 0}));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(upperClicks, 0);
    // Changed after a tap has already routed, so the new order must also reach a canvas walk that
    // was kept from before.
    canvas->sortingOrder = 0;
    Tap(Screen({0, 0}));
    EXPECT_EQ(upperClicks, 1);
}

TEST_F(StackedButtonsTest, AGroupThatDoesNotBlockRaycastsLetsTheClickThrough) {
    auto* group = front->gameObject()->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    // The raycast is checked apart from the tap: it shows that Back is the object hit, not merely
    // the one that ends up with the click.
    EXPECT_EQ(world.world().Extension<engine::EventSystem>().RaycastTop(Screen({0, 0})), back->gameObject());
    Tap(Screen({0, 0}));
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(frontClicks, 0);
}

TEST_F(StackedButtonsTest, AGraphicThatIsNoRaycastTargetIsSkipped) {
    // The flag belongs to the button's Image, the graphic that is hit. The Button component itself
    // is left untouched.
    Get<engine::Image>(front->gameObject()).raycastTarget = false;
    Tap(Screen({0, 0}));
    EXPECT_EQ(backClicks, 1);
}

// One way to make a button ignore presses. The lambdas below capture nothing, so they convert to
// the plain function pointer held here.
struct SwitchOff {
    const char* name;
    void (*apply)(engine::Button*);
};

class NonInteractableTest : public StackedButtonsTest, public ::testing::WithParamInterface<SwitchOff> {};

// The counterpart of a group that does not block raycasts: a control that is switched off still
// covers what lies beneath it, so neither counter moves.
TEST_P(NonInteractableTest, TheButtonTakesThePressButDoesNothing) {
    GetParam().apply(front);
    Tap(Screen({0, 0}));
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0) << "the click is not passed to what is below";
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold only characters that are legal in a test name.
INSTANTIATE_TEST_SUITE_P(
    Ways, NonInteractableTest,
    ::testing::Values(
        SwitchOff{"ButtonFlag", [](engine::Button* b) { b->interactable = false; }},
        SwitchOff{"OwnGroup",
                  [](engine::Button* b) {
                      b->gameObject()->AddComponent<engine::CanvasGroup>()->interactable = false;
                  }},
        SwitchOff{
            "ParentGroup",
            [](engine::Button* b) {
                // The parent is the canvas's object, so this group sits above Back as well as
                // Front and reaches the button by inheritance.
                b->transform()->parent()->gameObject()->AddComponent<engine::CanvasGroup>()->interactable =
                    false;
            }},
        SwitchOff{"Disabled", [](engine::Button* b) { b->SetEnabled(false); }}),
    [](const auto& test) { return std::string(test.param.name); });

// The walk over the canvases is kept between frames: every change to what is live or how it
// nests must reach it, and values read each frame (a group's flags) must not wait for one.
enum class Change {
    Deactivated,
    ImageDisabled,
    Destroyed,
    MovedUnderAnInactiveObject,
    SentBehind,
    CoveredByANewButton,
    NewGroupLetsThrough,
    CanvasDisabled
};

class KeptWalkTest : public StackedButtonsTest, public ::testing::WithParamInterface<Change> {
protected:
    // Applies the change to Front once routing has walked the canvases; returns what is on top now.
    GameObject* Apply(Change change) {
        switch (change) {
            case Change::Deactivated:
                front->gameObject()->SetActive(false);
                return back->gameObject();
            case Change::ImageDisabled:
                Get<engine::Image>(front->gameObject()).SetEnabled(false);
                return back->gameObject();
            case Change::Destroyed:
                // A frame is run here so that the destruction is complete before the caller casts.
                // The other cases are checked with no frame between the change and the first
                // raycast.
                engine::Destroy(front->gameObject());
                world.Step();
                return back->gameObject();
            case Change::MovedUnderAnInactiveObject: {
                auto* hidden = GameObject::CreateUI("Hidden", canvas->transform());
                // Front stays active itself; only its new parent is inactive. Routing has to take
                // the state of the ancestors into account.
                hidden->SetActive(false);
                front->transform()->SetParent(hidden->transform());
                return back->gameObject();
            }
            case Change::SentBehind:
                // The first sibling is drawn first, which puts Front beneath Back although both
                // are still live.
                front->transform()->SetAsFirstSibling();
                return back->gameObject();
            case Change::CoveredByANewButton:
                // Made last under the same canvas, so it lies over Front, and its 50x50 area
                // includes the centre point that is cast.
                return MakeButton("Newer", canvas->transform(), {0, 0}, {50, 50}, &newerClicks)->gameObject();
            case Change::NewGroupLetsThrough:
                front->gameObject()->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
                return back->gameObject();
            case Change::CanvasDisabled:
                canvas->SetEnabled(false);
                // Both buttons hang under this one canvas, so nothing is left to hit.
                return nullptr;
        }
        return nullptr;
    }
    // A member rather than a local of Apply, because the new button keeps the pointer after Apply
    // has returned.
    int newerClicks = 0;
};

// The first raycast is more than a precondition: it makes routing walk the canvases before the
// change. Without it the walk would be built fresh afterwards and a stale one could not show up.
TEST_P(KeptWalkTest, RoutingSeesTheChangeAtOnce) {
    auto& events = world.world().Extension<engine::EventSystem>();
    ASSERT_EQ(events.RaycastTop(Screen({0, 0})), front->gameObject());
    GameObject* expected = Apply(GetParam());
    EXPECT_EQ(events.RaycastTop(Screen({0, 0})), expected);
    world.Step();
    EXPECT_EQ(events.RaycastTop(Screen({0, 0})), expected) << "after a frame";
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptWalkTest,
                         ::testing::Values(Change::Deactivated, Change::ImageDisabled, Change::Destroyed,
                                           Change::MovedUnderAnInactiveObject, Change::SentBehind,
                                           Change::CoveredByANewButton, Change::NewGroupLetsThrough,
                                           Change::CanvasDisabled));

// The group is added before the first raycast, and no frame runs between the flag changes. Only a
// fresh read of the flag can turn the answer from Front to Back and back again.
TEST_F(StackedButtonsTest, AGroupsFlagsAreReadEveryTimeWithoutAChangeToTheHierarchy) {
    auto& events = world.world().Extension<engine::EventSystem>();
    auto* group = front->gameObject()->AddComponent<engine::CanvasGroup>();
    ASSERT_EQ(events.RaycastTop(Screen({0, 0})), front->gameObject());
    group->blocksRaycasts = false;
    EXPECT_EQ(events.RaycastTop(Screen({0, 0})), back->gameObject());
    group->blocksRaycasts = true;
    EXPECT_EQ(events.RaycastTop(Screen({0, 0})), front->gameObject());
}

TEST_F(StackedButtonsTest, AGroupIgnoringParentGroupsStaysInteractable) {
    // This group would switch off both buttons; the one on Front cuts the inheritance, so its own
    // interactable flag decides.
    canvas->gameObject()->AddComponent<engine::CanvasGroup>()->interactable = false;
    front->gameObject()->AddComponent<engine::CanvasGroup>()->ignoreParentGroups = true;
    Tap(Screen({0, 0}));
    EXPECT_EQ(frontClicks, 1);
}

// Three gestures in a row share the counters: press on Front with release on Back, press on
// nothing with release on Front, then a full click. A frame follows each fed event so that press,
// move and release are seen separately.
TEST_F(StackedButtonsTest, AClickNeedsPressAndReleaseOnTheSameButton) {
    Feed::PressMouse(0, Screen({0, 0}));
    world.Step();
    Feed::ReleaseMouse(0, Screen({80, 80}));  // released over Back
    world.Step();
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);

    Feed::PressMouse(0, Screen({300, 0}));  // pressed on nothing
    world.Step();
    Feed::ReleaseMouse(0, Screen({0, 0}));
    world.Step();
    EXPECT_EQ(frontClicks, 0);

    Feed::PressMouse(0, Screen({0, 0}));
    world.Step();
    EXPECT_EQ(frontClicks, 0) << "no click before the release";
    EXPECT_TRUE(front->isPressed());
    Feed::MoveMouse(Screen({20, 0}));  // wandering within the button keeps the click
    world.Step();
    Feed::ReleaseMouse(0, Screen({20, 0}));
    world.Step();
    EXPECT_EQ(frontClicks, 1);
    EXPECT_FALSE(front->isPressed());
}

TEST_F(StackedButtonsTest, ATouchTapClicksLikeTheMouse) {
    engine::Input::SetMobilePlatform(true);
    // The finger id is not zero, so routing must not depend on the first id. Begin and end have to
    // carry the same one to form a tap.
    Feed::TouchBegin(3, Screen({0, 0}));
    world.Step();
    Feed::TouchEnd(3, Screen({0, 0}));
    world.Step();
    EXPECT_EQ(frontClicks, 1);
    // The finger is gone after the previous frame; one more frame passes before the hover state is
    // read.
    world.Step();
    EXPECT_FALSE(world.world().Extension<engine::EventSystem>().IsPointerOverGameObject())
        << "no finger, no pointer on a phone";
}

TEST_F(StackedButtonsTest, ListenersCanBeRemovedAndOneThatThrowsDoesNotStopTheOthers) {
    int second = 0;
    // Added before the counting listener, so the exception is thrown while another listener is
    // still waiting to be called.
    const auto thrower = front->onClick.AddListener([] { throw std::runtime_error("listener broke"); });
    const auto counter = front->onClick.AddListener([&second] { ++second; });
    Tap(Screen({0, 0}));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(world.Logged(engine::LogType::Exception, "listener broke"));
    EXPECT_TRUE(front->onClick.RemoveListener(counter));
    EXPECT_TRUE(front->onClick.RemoveListener(thrower));
    // A handle works once: removing a listener that is already gone reports false.
    EXPECT_FALSE(front->onClick.RemoveListener(thrower));
    Tap(Screen({0, 0}));
    EXPECT_EQ(second, 1);
    EXPECT_EQ(frontClicks, 2);
}

TEST_F(UiTest, EventsGoToTheNearestHandlerUpwardAndHoverEntersAndExits) {
    auto* canvas = MakeCanvas();
    auto* panel = GameObject::CreateUI("Panel", canvas->transform());
    Place(panel, {0, 0}, {400, 400});
    auto* trigger = panel->AddComponent<engine::EventTrigger>();
    std::vector<std::string> log;
    for (auto [type, label] :
         {std::pair{EventTriggerType::PointerEnter, "enter"},
          std::pair{EventTriggerType::PointerExit, "exit"}, std::pair{EventTriggerType::PointerDown, "down"},
          std::pair{EventTriggerType::PointerUp, "up"}, std::pair{EventTriggerType::PointerClick, "click"}}) {
        // Each listener owns a copy of its label, while the log is shared by reference and has to
        // outlive the calls made below.
        trigger->AddListener(type, [&log, label = std::string(label)] { log.push_back(label); });
    }
    // The hit is a child image with no handler of its own: the panel gets the events.
    MakeGraphic("Icon", panel->transform(), {0, 0}, {50, 50});

    Feed::MoveMouse(Screen({0, 0}));
    world.Step();
    EXPECT_TRUE(world.world().Extension<engine::EventSystem>().IsPointerOverGameObject());
    Tap(Screen({0, 0}));
    // The panel reaches 200 from the centre, so 300 is outside it and causes the exit. The earlier
    // tap landed where the pointer already hovered, hence a single "enter" in the log.
    Feed::MoveMouse(Screen({300, 300}));
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    EXPECT_FALSE(world.world().Extension<engine::EventSystem>().IsPointerOverGameObject());
}

TEST_F(UiTest, ScreenCentreOfAUiObjectFollowsTheCanvasScale) {
    // Twice 720x1280 on both axes, so a canvas unit covers two pixels: the offset (100, -50)
    // becomes (200, -100) from the centre (720, 1280), giving (920, 1180).
    engine::Screen::SetSize(1440, 2560);
    auto* canvas = MakeCanvas();
    auto* image = MakeGraphic("Icon", canvas->transform(), {100, -50}, {20, 20});
    const auto centre = world.world().Extension<engine::EventSystem>().ScreenCenterOf(image->gameObject());
    ASSERT_TRUE(centre);
    EXPECT_EQ(*centre, Vector2(720 + 200, 1280 - 100));
    EXPECT_EQ(world.world().Extension<engine::EventSystem>().RaycastTop(*centre), image->gameObject());
}

}  // namespace
