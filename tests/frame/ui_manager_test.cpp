/*
 * Drives a UI manager that registers screens and popups by class, hides them at the start, shows
 * or hides them on request and passes the back key to them. A panel's visible state lies in its
 * canvas group, which the tests read directly. The test panels write their names to a shared log
 * when asked about back, so the order of asking can be compared. The registries are filled after
 * the scene's creation calls, which is why tests step the world once after loading. A separate
 * test covers a tab switched by a toggle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/ui/popup_base.h"
#include "frame/ui/screen_base.h"
#include "frame/ui/tab_base.h"
#include "frame/ui/tab_toggle.h"
#include "frame/ui/ui_manager.h"
#include "platform/ui.h"
#include "support/test_world.h"

using namespace engine;
using testing_world::TestWorld;

namespace frame_test {

// Points at the running test's list from SetUp() to TearDown() and is null otherwise, so each
// OnBack() checks it before writing. It does not own the list.
std::vector<std::string>* backLog = nullptr;

// A popup that notes each back request and claims it when told to.
class PopupLevel : public PopupBase {
public:
    bool claims = false;
    bool OnBack() override {
        if (backLog) backLog->push_back(gameObject()->name);
        return claims;
    }
};
// Adds nothing but a type of its own, which shows that a popup derived from another is still
// looked up separately.
class RateUs : public PopupLevel {};

class HomeScreen : public ScreenBase {
public:
    bool claims = false;
    bool OnBack() override {
        if (backLog) backLog->push_back(gameObject()->name);
        return claims;
    }
};
class MenuScreen : public HomeScreen {};

// Asks for a popup from its creation call, before the manager has filled its registries.
class EarlyAsker : public Component {
public:
    void Awake() override {
        // Set before the lookup, so that a null result can be told from a creation call that never
        // ran.
        asked = true;
        shown = MonoSingleton<UIManager>::Instance()->ShowPopup<PopupLevel>();
    }
    bool asked = false;
    PopupLevel* shown = nullptr;
};

// Builds a UI object with a canvas group and a panel that refers to it. Popups and screens name
// the group field differently, so the choice is made at compile time; an ordinary if would not
// compile, because T has just one of the two fields.
template <class T>
T* Panel(const std::string& name, Transform* parent) {
    auto* object = GameObject::CreateUI(name, parent);
    auto* group = object->AddComponent<CanvasGroup>();
    T* panel = object->AddComponent<T>();
    if constexpr (std::is_base_of_v<PopupBase, T>) {
        panel->canvasGroup = group;
    } else {
        panel->cvGroup = group;
    }
    return panel;
}

}  // namespace frame_test

namespace {

using namespace frame_test;

// The name must belong to an object in the loaded scene, because the result of Find() is used
// without a null check.
CanvasGroup* GroupOf(const TestWorld& world, const std::string& name) {
    return world.Find(name)->GetComponent<CanvasGroup>();
}

// Both conditions must hold, so a group in the middle of a fade counts as neither hidden nor
// shown.
bool Hidden(const CanvasGroup* group) { return group->alpha == 0 && !group->blocksRaycasts; }
bool Shown(const CanvasGroup* group) { return group->alpha == 1 && group->blocksRaycasts; }

class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        backLog = &backs;
        // Every scene here holds the second screen of one class on purpose.
        world.ExpectLogged("Invalid screen name frame_test::HomeScreen on Home2");
    }
    // Runs before the fixture's members are destroyed, so the pointer never outlives the list it
    // points at.
    void TearDown() override { backLog = nullptr; }

    // Screens "Home", "Menu" and a second "Home2" of HomeScreen's class; popups "Level", "Rate".
    static void BuildScene(bool withAsker) {
        auto* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        // Created ahead of the manager, so that its request comes before the manager is ready.
        if (withAsker) GameObject::Create("Asker")->AddComponent<EarlyAsker>();
        auto* manager = GameObject::Create("UIManager")->AddComponent<UIManager>();
        // Order matters: Home precedes Home2, so Home is the one that serves their class. Back
        // requests go through the same arrays from the end.
        manager->arrScreens = {Panel<HomeScreen>("Home", canvas->transform()),
                               Panel<MenuScreen>("Menu", canvas->transform()),
                               Panel<HomeScreen>("Home2", canvas->transform())};
        manager->arrPopups = {Panel<PopupLevel>("Level", canvas->transform()),
                              Panel<RateUs>("Rate", canvas->transform())};
    }

    UIManager* Manager() { return MonoSingleton<UIManager>::Instance(); }

    std::vector<std::string> backs;
    TestWorld world{{{"Panels", [] { BuildScene(false); }}, {"Asking", [] { BuildScene(true); }}}};
};

TEST_F(UIManagerTest, EveryPanelStartsHiddenOnceTheManagerIsActive) {
    world.Load("Panels");
    world.Step();
    for (const char* name : {"Home", "Menu", "Home2", "Level", "Rate"}) {
        EXPECT_TRUE(Hidden(GroupOf(world, name))) << name;
        // Hiding works through the canvas group alone; the object itself stays active.
        EXPECT_TRUE(world.Find(name)->activeSelf()) << name;
    }
}

TEST_F(UIManagerTest, LookupBeforeTheManagerIsActiveFindsNothing) {
    world.Load("Asking");
    auto* asker = world.Find("Asker")->GetComponent<EarlyAsker>();
    EXPECT_TRUE(asker->asked);
    EXPECT_EQ(asker->shown, nullptr);
    // Still fully opaque: loading alone has not hidden the panels, the manager does so during the
    // step that follows.
    EXPECT_EQ(GroupOf(world, "Level")->alpha, 1);
    world.Step();
    EXPECT_NE(Manager()->ShowPopup<PopupLevel>(), nullptr);
}

TEST_F(UIManagerTest, DuplicateScreenIsReportedOnceAndTheFirstOneServes) {
    world.Load("Panels");
    world.Step();
    int errors = 0;
    for (const auto& line : world.console().Captured()) {
        if (line.type != LogType::Error) continue;
        ++errors;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix.
        EXPECT_EQ(line.message.rfind("Invalid screen name ", 0), 0u) << line.message;
        EXPECT_NE(line.message.find("frame_test::HomeScreen"), std::string::npos) << line.message;
        EXPECT_NE(line.message.find("Home2"), std::string::npos) << line.message;
    }
    EXPECT_EQ(errors, 1);
    HomeScreen* shown = Manager()->ShowScreen<HomeScreen>();
    EXPECT_EQ(shown, world.Find("Home")->GetComponent<HomeScreen>());
    EXPECT_TRUE(shown->isShowing);
    EXPECT_TRUE(Shown(GroupOf(world, "Home")));
    EXPECT_TRUE(Hidden(GroupOf(world, "Home2")));
}

TEST_F(UIManagerTest, DerivedPanelsAreRegisteredUnderTheirOwnClass) {
    world.Load("Panels");
    world.Step();
    EXPECT_EQ(Manager()->GetPopup<RateUs>(), world.Find("Rate")->GetComponent<RateUs>());
    EXPECT_EQ(Manager()->GetPopup<PopupLevel>(), world.Find("Level")->GetComponent<PopupLevel>());
    EXPECT_EQ(Manager()->GetScreen<MenuScreen>(), world.Find("Menu")->GetComponent<MenuScreen>());
    // Lookup goes by exact class. Two screen classes derive from ScreenBase, but no panel is of
    // that class itself, so nothing is found.
    EXPECT_EQ(Manager()->GetScreen<ScreenBase>(), nullptr);
    EXPECT_EQ(Manager()->ShowPopup<PopupBase>(), nullptr);
    // A popup class asked for among the screens finds nothing, as the two kinds are registered
    // apart.
    EXPECT_EQ(Manager()->HideScreen<PopupLevel>(), nullptr);
}

TEST_F(UIManagerTest, ShowAndHidePopupSwitchItsGroup) {
    world.Load("Panels");
    world.Step();
    EXPECT_NE(Manager()->ShowPopup<RateUs>(), nullptr);
    EXPECT_TRUE(Shown(GroupOf(world, "Rate")));
    EXPECT_TRUE(Hidden(GroupOf(world, "Level")));
    EXPECT_NE(Manager()->HidePopup<RateUs>(), nullptr);
    EXPECT_TRUE(Hidden(GroupOf(world, "Rate")));
}

// Press and release each get a frame of their own. Without the release, a second call in the same
// test would not count as a new key press.
void PressBack(TestWorld& world) {
    InputFeed::KeyDown(KeyCode::Escape);
    world.Step();
    InputFeed::KeyUp(KeyCode::Escape);
    world.Step();
}

TEST_F(UIManagerTest, BackAsksPopupsLastFirstThenScreens) {
    world.Load("Panels");
    world.Step();
    PressBack(world);
    // No panel is showing here, yet all are asked. Home2 is among them although it lost the
    // registration to Home, so the round does not depend on the registry.
    EXPECT_EQ(backs, (std::vector<std::string>{"Rate", "Level", "Home2", "Menu", "Home"}));
}

TEST_F(UIManagerTest, BackStopsAtTheFirstPanelThatClaimsIt) {
    world.Load("Panels");
    world.Step();
    world.Find("Rate")->GetComponent<RateUs>()->claims = true;
    PressBack(world);
    EXPECT_EQ(backs, (std::vector<std::string>{"Rate"}));

    backs.clear();
    world.Find("Rate")->GetComponent<RateUs>()->claims = false;
    world.Find("Menu")->GetComponent<MenuScreen>()->claims = true;
    PressBack(world);
    // Home is next in line after Menu and is not asked, because Menu claimed the request.
    EXPECT_EQ(backs, (std::vector<std::string>{"Rate", "Level", "Home2", "Menu"}));
}

TEST(TabToggleTest, ToggleShowsAndHidesItsTab) {
    TestWorld world;
    world.LoadEmpty();
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    auto* page = GameObject::CreateUI("Page", canvas->transform());
    auto* tab = page->AddComponent<TabBase>();
    tab->groupTab = page->AddComponent<CanvasGroup>();
    auto* switcher = GameObject::CreateUI("Switch", canvas->transform());
    auto* tabToggle = switcher->AddComponent<TabToggle>();
    tabToggle->togTab = switcher->AddComponent<Toggle>();
    tabToggle->tab = tab;
    tabToggle->OnInit();
    // The tab is hidden first, so that finding it shown after SetToggle(true) is a real change.
    tab->OnHideTab();
    tabToggle->SetToggle(true);
    EXPECT_TRUE(Shown(tab->groupTab.get()));
    tabToggle->SetToggle(false);
    EXPECT_TRUE(Hidden(tab->groupTab.get()));
}

}  // namespace
