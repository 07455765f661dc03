// The commands of the drawing screen and the album that need no drawing screen: click sound,
// gate position and engaged marker per command, the trash answer, scene loads, page dots.

#include <functional>

#include "ads/ads_manager.h"
#include "drawing/album_fixture.h"
#include "drawing/confirm_dialog.h"
#include "drawing/game_manager.h"
#include "drawing/group.h"
#include "drawing/history.h"
#include "drawing/pointer.h"
#include "platform/engine/application.h"

namespace album_test {
namespace {

using namespace engine;

using AlbumCommandsTest = AlbumTest;

// The trash dialog as the drawing screen authors it: a body holding the two answer buttons.
ConfirmDialog* AddTrashDialog() {
    auto* object = GameObject::Create("TrashConfirmDialog");
    // Kept inactive while it is put together, so the dialog does not become active before its
    // content is assigned.
    object->SetActive(false);
    auto* dialog = object->AddComponent<ConfirmDialog>();
    auto* body = GameObject::Create("Content", object->transform());
    for (const char* name : {"YesButton", "NoButton", "OtherButton"})
        GameObject::Create(name, body->transform());
    // The tests look the buttons up by the path TrashConfirmDialog/Content/name, so these object
    // names are part of the setup. OtherButton stands for an answer that is neither yes nor no.
    dialog->content = body;
    object->SetActive(true);
    return dialog;
}

// One row of the table: the command to run and the traces it must leave, namely a click sound, a
// recorded gate position and the done_ads preference.
struct CommandCase {
    const char* name;
    std::function<void(UIEvents&)> run;
    bool clickSound;
    const char* position;  // null: the command does not pass the gate
    bool setsDone;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failure messages instead of its raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class AlbumCommandTableTest : public AlbumTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(AlbumCommandTableTest, SoundGatePositionAndEngagedMarkerAsSpecified) {
    const CommandCase c = GetParam();
    OpenAlbumWithDefaults();
    AddTrashDialog();
    // The table checks whether a command creates this key, so a key that already existed would
    // make the result meaningless.
    ASSERT_FALSE(PlayerPrefs::HasKey("done_ads"));
    // The position is static and could still hold the value of an earlier command. Once it is
    // cleared, an empty value afterwards means the command recorded none.
    AdsManager::forceAdsPosition.clear();
    // Sounds are compared as a difference, so anything played while the album opened does not
    // count.
    const int soundsBefore = ClickSounds();
    c.run(*Events());
    EXPECT_EQ(ClickSounds() - soundsBefore, c.clickSound ? 1 : 0);
    // A null position in the row is compared as an empty string, the state set before the command
    // ran.
    EXPECT_EQ(AdsManager::forceAdsPosition, c.position ? c.position : "");
    EXPECT_EQ(PlayerPrefs::HasKey("done_ads"), c.setsDone);
}

// The three traces are independent, so no column can be derived from another: the trash answer
// records a position but plays no sound and sets no marker, while the shape buttons click without
// recording a position.
INSTANTIATE_TEST_SUITE_P(
    Commands, AlbumCommandTableTest,
    ::testing::Values(
        CommandCase{"undo", [](UIEvents& e) { e.UndoClickEvent(); }, true, "undo_click", true},
        CommandCase{"redo", [](UIEvents& e) { e.RedoClickEvent(); }, false, nullptr, false},
        CommandCase{"trash", [](UIEvents& e) { e.ShowTrashConfirmDialog(); }, true, "trash_click", true},
        CommandCase{"trash answer",
                    [](UIEvents& e) {
                        // Looked up when the command runs, because the dialog does not exist yet
                        // when the table is built.
                        e.TrashConfirmDialogEvent(GameObject::Find("TrashConfirmDialog/Content/NoButton"));
                    },
                    false, "confirm_remove", false},
        CommandCase{"back to the album", [](UIEvents& e) { e.LoadAlbumScene(); }, true, "back_album", true},
        CommandCase{"click feedback", [](UIEvents& e) { e.PlayClickAudio(); }, true, "draw_click", false},
        CommandCase{"back to the main menu", [](UIEvents& e) { e.Main(); }, false, "back_home", false},
        CommandCase{"next shape", [](UIEvents& e) { e.NextButtonClickEvent(); }, true, nullptr, false},
        CommandCase{"previous shape", [](UIEvents& e) { e.PreviousButtonClickEvent(); }, true, nullptr,
                    false}),
    [](const ::testing::TestParamInfo<CommandCase>& param) {
        // GoogleTest accepts letters, digits and underscores in these names, so "back to the
        // album" becomes "back_to_the_album".
        std::string name = param.param.name;
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

TEST_F(AlbumCommandsTest, UndoWaitsForTheAdAndHappensAtOnceWithout) {
    OpenAlbumWithDefaults();
    auto* holder = GameObject::Create("Contents");
    auto* history = holder->AddComponent<History>();
    auto* first = GameObject::Create("Stroke-1", holder->transform());
    auto* second = GameObject::Create("Stroke-2", holder->transform());
    // Strokes enter the history in drawing order, so the first undo must hide Stroke-2 and the
    // second Stroke-1.
    for (GameObject* stroke : {first, second}) {
        auto element = std::make_shared<History::Element>();
        element->transform = stroke->transform();
        history->AddToPool(element);
    }

    Events()->UndoClickEvent();
    // No ad is ready yet, so the stroke disappears inside the call, without a world step.
    EXPECT_FALSE(second->activeSelf());

    // From here an ad is ready, so the same command has to hold its work back until the ad closes.
    ReadyInterstitial();
    Events()->UndoClickEvent();
    world.Step();
    EXPECT_TRUE(network->IsShowing(kInterstitial));
    // The stroke must still be visible while the ad covers the screen.
    EXPECT_TRUE(first->activeSelf());
    ASSERT_TRUE(network->Close(kInterstitial));
    // The undo is allowed two frames after the ad closes, so it need not happen inside Close.
    world.Step(2);
    EXPECT_FALSE(first->activeSelf());
}

TEST_F(AlbumCommandsTest, UndoPlaysItsSoundEvenWithNothingToUndo) {
    OpenAlbumWithDefaults();
    const int before = ClickSounds();
    // This test adds no History, so neither press has anything to undo, yet each must click.
    Events()->UndoClickEvent();
    Events()->UndoClickEvent();
    EXPECT_EQ(ClickSounds() - before, 2);
}

TEST_F(AlbumCommandsTest, RedoTurnsDrawingInputOffAndRedoesWithoutAnAd) {
    OpenAlbumWithDefaults();
    auto* holder = GameObject::Create("Contents");
    auto* history = holder->AddComponent<History>();
    auto* stroke = GameObject::Create("Stroke", holder->transform());
    auto element = std::make_shared<History::Element>();
    element->transform = stroke->transform();
    history->AddToPool(element);
    // Called on the history directly, so this preparation passes neither the gate nor the click
    // sound of the undo command.
    history->UnDo();
    ASSERT_FALSE(stroke->activeSelf());
    // With an ad ready, a redo that went through the gate would show it; the check after the step
    // proves that none appears.
    ReadyInterstitial();
    // Set to true so that the later false can be credited to the redo command.
    GameManager::interactable = true;
    Events()->RedoClickEvent();
    // Read straight after the call: the stroke comes back without waiting for a frame.
    EXPECT_TRUE(stroke->activeSelf());
    EXPECT_FALSE(GameManager::interactable);
    world.Step();
    EXPECT_FALSE(network->IsShowing(kInterstitial));
}

TEST_F(AlbumCommandsTest, TheTrashCommandOpensTheDialogAndTurnsDrawingInputOff) {
    OpenAlbumWithDefaults();
    ConfirmDialog* dialog = AddTrashDialog();
    GameManager::interactable = true;
    // The press flag is static and decides whether opening the dialog may turn input off, so it is
    // set explicitly for both halves of the test.
    GameManager::clickDownOnDrawArea = false;
    Events()->ShowTrashConfirmDialog();
    EXPECT_TRUE(dialog->visible);
    EXPECT_TRUE(dialog->content->activeSelf());
    EXPECT_FALSE(GameManager::interactable);

    // Opened during a press on the drawing area, input stays as it is.
    dialog->Hide();
    // The dialog has just been hidden and input turned on again, so the second opening is judged
    // on its own.
    GameManager::interactable = true;
    GameManager::clickDownOnDrawArea = true;
    Events()->ShowTrashConfirmDialog();
    EXPECT_TRUE(dialog->visible);
    EXPECT_TRUE(GameManager::interactable);
}

// Pairs a button of the dialog with the log line its press must produce.
struct AnswerCase {
    const char* button;
    const char* logged;  // null: nothing logged
};

class AlbumTrashAnswerTest : public AlbumTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AlbumTrashAnswerTest, AnyAnswerClosesTheDialogAndTurnsDrawingInputOn) {
    const AnswerCase c = GetParam();
    OpenAlbumWithDefaults();
    ConfirmDialog* dialog = AddTrashDialog();
    Events()->ShowTrashConfirmDialog();
    // Confirms that opening turned input off; otherwise finding it on after the answer would prove
    // nothing.
    ASSERT_FALSE(GameManager::interactable);
    Events()->TrashConfirmDialogEvent(
        GameObject::Find(std::string("TrashConfirmDialog/Content/") + c.button));
    EXPECT_FALSE(dialog->visible);
    EXPECT_FALSE(dialog->content->activeSelf());
    EXPECT_TRUE(GameManager::interactable);
    for (const char* line :
         {"Trash Confirm Dialog : Yes button clicked", "Trash Confirm Dialog : No button clicked"}) {
        // Both lines are checked for each button, so a yes must not log the no line as well. The
        // null test comes first because a std::string cannot be built from a null pointer; for
        // OtherButton both lines must be absent.
        EXPECT_EQ(world.Logged(LogType::Log, line), c.logged && std::string(c.logged) == line) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, AlbumTrashAnswerTest,
                         ::testing::Values(AnswerCase{"YesButton",
                                                      "Trash Confirm Dialog : Yes button clicked"},
                                           AnswerCase{"NoButton", "Trash Confirm Dialog : No button clicked"},
                                           AnswerCase{"OtherButton", nullptr}));

TEST_F(AlbumCommandsTest, AMissingAnswerLeavesTheDialogOpen) {
    OpenAlbumWithDefaults();
    ConfirmDialog* dialog = AddTrashDialog();
    Events()->ShowTrashConfirmDialog();
    Events()->TrashConfirmDialogEvent(nullptr);
    // A null button is not taken as a refusal: the dialog stays up and input stays off, so the
    // user can still answer.
    EXPECT_TRUE(dialog->visible);
    EXPECT_FALSE(GameManager::interactable);
}

TEST_F(AlbumCommandsTest, TheAnswerWaitsForItsAd) {
    OpenAlbumWithDefaults();
    ConfirmDialog* dialog = AddTrashDialog();
    Events()->ShowTrashConfirmDialog();
    // Made ready after the dialog is open, so the ad holds back the answer and not the opening.
    ReadyInterstitial();
    Events()->TrashConfirmDialogEvent(GameObject::Find("TrashConfirmDialog/Content/NoButton"));
    world.Step();
    ASSERT_TRUE(network->IsShowing(kInterstitial));
    // While the ad shows, the answer has not been applied; closing the ad lets it through, which
    // hides the dialog and restores input.
    EXPECT_TRUE(dialog->visible);
    ASSERT_TRUE(network->Close(kInterstitial));
    world.Step(2);
    EXPECT_FALSE(dialog->visible);
    EXPECT_TRUE(GameManager::interactable);
}

TEST_F(AlbumCommandsTest, PointerFlagsFollowTheDrawingArea) {
    OpenAlbumWithDefaults();
    UIEvents& events = *Events();
    events.OnPointerEnterDrawArea();
    EXPECT_TRUE(GameManager::pointerInDrawArea);
    events.OnPointerExitDrawArea();
    EXPECT_FALSE(GameManager::pointerInDrawArea);

    events.EnableGameManager();
    EXPECT_TRUE(GameManager::interactable);
    // From here until the matching release, a request to disable input is ignored, so a stroke in
    // progress is not cut off.
    events.OnDrawAreaClickDown();
    EXPECT_TRUE(GameManager::clickDownOnDrawArea);
    events.DisableGameManager();
    EXPECT_TRUE(GameManager::interactable) << "a press on the area is in progress";
    events.OnDrawAreaClickUp();
    EXPECT_FALSE(GameManager::clickDownOnDrawArea);
    // The ignored request is not remembered. Input stays on after the release until it is disabled
    // again.
    events.DisableGameManager();
    EXPECT_FALSE(GameManager::interactable);
}

TEST_F(AlbumCommandsTest, HomeCountsOnePerPressBeforeAnyAd) {
    OpenAlbumWithDefaults();
    // Starting from 1 separates counting up from simply storing 1, which the test for a fresh
    // install covers.
    PlayerPrefs::SetInt("rate", 1);
    ReadyInterstitial();
    Tap("Main");
    // Read before any step, so the press is counted even if the ad never closes.
    EXPECT_EQ(PlayerPrefs::GetInt("rate"), 2);
    world.Step();
    ASSERT_TRUE(network->IsShowing(kInterstitial));
    EXPECT_EQ(world.ActiveSceneName(), "Album");
    ASSERT_TRUE(network->Close(kInterstitial));
    EXPECT_TRUE(StepUntilScene("Main"));
    // Still 2 after the ad and the scene change: the delayed part of the command must not count
    // the press again.
    EXPECT_EQ(PlayerPrefs::GetInt("rate"), 2);
}

TEST_F(AlbumCommandsTest, HomeOnAFreshInstallStartsTheCounter) {
    OpenAlbumWithDefaults();
    Tap("Main");
    // With no stored value the first press gives 1, so the missing key counts as zero.
    EXPECT_EQ(PlayerPrefs::GetInt("rate"), 1);
    EXPECT_TRUE(StepUntilScene("Main"));
}

TEST_F(AlbumCommandsTest, BackToTheAlbumReloadsIt) {
    OpenAlbumWithDefaults();
    // The scene name is the same before and after a reload, so a renamed object serves as the
    // mark: it must vanish and a fresh Shape-1 must take its place.
    world.Find("Shape-1")->name = "Marked";
    Events()->LoadAlbumScene();
    world.Step(2);
    EXPECT_EQ(world.ActiveSceneName(), "Album");
    EXPECT_EQ(world.Find("Marked"), nullptr);
    EXPECT_NE(world.Find("Shape-1"), nullptr);
}

TEST_F(AlbumCommandsTest, TheSceneRoutineLoadsByNameAndIgnoresAnEmptyName) {
    OpenAlbumWithDefaults();
    UIEvents* events = Events();
    // The empty name has to end the routine without a load and without disturbing the scene that
    // is open.
    events->StartCoroutine(events->LoadSceneAsync(""));
    world.Step(2);
    EXPECT_EQ(world.ActiveSceneName(), "Album");
    events->StartCoroutine(events->LoadSceneAsync("Game"));
    world.Step(2);
    EXPECT_EQ(world.ActiveSceneName(), "Game");
    // The count shows that the earlier empty request did not turn into a load later.
    EXPECT_EQ(gameLoads, 1);
}

TEST_F(AlbumCommandsTest, OnePressOfTheDrawButtonOpensTheCurrentPagesPictureOnce) {
    // The catalogue is set before the album opens, so the pages are built from these 26 pictures.
    UseCatalogue(26);
    OpenAlbum(AlbumLayout{});
    Tap("Pointer-04");
    Settle();
    // A second listener on the button would open the picture twice for one press.
    ASSERT_EQ(Table()->btnDraw->onClick.listenerCount(), 1u);
    // The tap's release frame ends with the switch, which takes the album (and the chosen
    // thumbnail) down; the page it opened is what the catalogue keeps.
    Tap("AlbumShapeEvent");
    EXPECT_TRUE(StepUntilScene("Game"));
    // Extra frames give a late second load the chance to show up in the count.
    world.Step(3);
    EXPECT_EQ(gameLoads, 1);
    // The index counts from zero, so the page reached through Pointer-04 is 3.
    EXPECT_EQ(Catalogue()->lastSelectedShape, 3);
}

TEST_F(AlbumCommandsTest, TheDrawButtonPassesNoGate) {
    OpenAlbum(AlbumLayout{});
    // The ad is ready on purpose: the button must go straight to the scene without showing it.
    ReadyInterstitial();
    Tap("AlbumShapeEvent");
    world.Step();
    EXPECT_FALSE(network->IsShowing(kInterstitial));
    EXPECT_TRUE(StepUntilScene("Game"));
}

TEST_F(AlbumCommandsTest, AThumbnailOpensItsPictureAfterTheGate) {
    OpenAlbum(AlbumLayout{});
    Tap("Pointer-02");
    // Readied after the page change, so the thumbnail's tap is the one that meets the ad.
    ReadyInterstitial();
    Tap("Shape-2");
    EXPECT_EQ(AdsManager::forceAdsPosition, "draw_select");
    world.Step();
    ASSERT_TRUE(network->IsShowing(kInterstitial));
    // Several frames pass with the ad open; neither the selection nor the scene may move during
    // them.
    world.Step(5);
    EXPECT_EQ(world.ActiveSceneName(), "Album");
    EXPECT_FALSE(TableShape::selectedShape);
    ASSERT_TRUE(network->Close(kInterstitial));
    // Steps one frame at a time and stops as soon as the selection appears, because the scene
    // change that follows takes the thumbnail down. The limit of ten frames keeps a failure from
    // looping forever.
    for (int frame = 0; frame < 10 && !TableShape::selectedShape; ++frame) world.Step();
    ASSERT_TRUE(TableShape::selectedShape);
    EXPECT_EQ(TableShape::selectedShape->ID, 2);
    EXPECT_TRUE(StepUntilScene("Game"));
    // The shape's ID counts from one and the catalogue index from zero, so ID 2 is stored as 1.
    EXPECT_EQ(Catalogue()->lastSelectedShape, 1);
    EXPECT_EQ(gameLoads, 1);
}

TEST_F(AlbumCommandsTest, APageDotWithoutAPageDoesNothing) {
    OpenAlbumWithDefaults();
    auto* object = GameObject::Create("Pointer-99");
    auto* dot = object->AddComponent<Pointer>();
    // Moves off the first page beforehand, so a dot that wrongly fell back to page 0 would be
    // noticed.
    Slider()->NextGroup();
    Events()->PointerButtonEvent(dot);
    // A null dot must be ignored just like one that has no page.
    Events()->PointerButtonEvent(nullptr);
    EXPECT_EQ(Slider()->currentGroupIndex, 1);
}

TEST_F(AlbumCommandsTest, CommandsWithoutTheirTargetDoNothing) {
    OpenAlbumWithDefaults();
    UIEvents& events = *Events();
    // The first four commands receive a null argument and the other three take none. All of them
    // must return quietly when there is nothing to act on.
    events.ToolClickEvent(nullptr);
    events.ToolContentClickEvent(nullptr);
    events.ThicknessSizeEvent(nullptr);
    events.AlbumShapeEvent(nullptr);
    events.ChangeCursorToArrow();
    events.PrintClickEvent();
    events.NextButtonClickEvent();
    // Two frames let a wrongly started scene load take effect before the scene name is read.
    world.Step(2);
    EXPECT_EQ(world.ActiveSceneName(), "Album");
    EXPECT_FALSE(world.Logged(LogType::Error, ""));
}

TEST_F(AlbumCommandsTest, QuitEndsTheRun) {
    OpenAlbumWithDefaults();
    Events()->LeaveApp();
    // The quit request is visible at once, with no step after the command.
    EXPECT_TRUE(Application::isQuitting());
}

}  // namespace
}  // namespace album_test
