/*
 * Receives the presses of the album and the drawing screen and passes them to the object that does
 * the work, mostly looked up by type at that moment; a target missing from the scene makes the
 * press do nothing. Whether the drawing screen accepts input is shared through GameManager's
 * static flags, which several handlers set. Actions behind PassAdGate run as its callback, so they
 * look up their targets inside it or hold them as a Ref checked before use.
 */
#include "drawing/ui_events.h"

#include "drawing/camera_drag.h"
#include "drawing/camera_zoom.h"
#include "drawing/confirm_dialog.h"
#include "drawing/game_manager.h"
#include "drawing/group.h"
#include "drawing/history.h"
#include "drawing/pointer.h"
#include "drawing/scroll_slider.h"
#include "drawing/table_shape.h"
#include "drawing/thickness_size.h"
#include "drawing/tool.h"
#include "drawing/tool_content.h"
#include "drawing/web_print.h"
#include "frame/ad_gate.h"
#include "frame/audio/audio_manager.h"

namespace Quillon::Pictura::Logic {

using namespace engine;

namespace {

void PlayClickSound() {
    if (auto* audio = MonoSingleton<AudioManager>::Instance()) audio->PlaySound(AudioType::Click);
}

void SetDone() { MarkAdsEngaged(); }

GameManager* FirstGameManager() { return FindObjectOfType<GameManager>(); }

// The history of the shape on screen: the scene's first active one.
History* ActiveHistory() { return FindObjectOfType<History>(); }

}  // namespace

// The outgoing tool is deselected and its contents hidden while currentTool still points to it;
// the new tool's contents are loaded only after the switch.
void UIEvents::ToolClickEvent(Tool* tool) {
    if (!tool) return;
    GameManager* manager = FirstGameManager();
    if (!manager) return;
    if (tool->useAsToolContent) manager->currentToolContent = tool->GetComponent<ToolContent>();
    if (tool->useAsCursor && tool->toolImage) manager->currentCursorSprite = tool->toolImage->sprite;
    if (manager->currentTool) manager->currentTool->DisableSelection();
    // Comes after the deselection, so pressing the current tool again leaves it selected.
    tool->EnableSelection();
    manager->HideToolContents(manager->currentTool);
    manager->currentTool = tool;
    manager->LoadCurrentToolContents();
    const int count = static_cast<int>(tool->contents.size());
    if (count > 0) {
        int index = Tool::selectedContentIndex;
        // The index is shared by all tools and may not fit this one: index 7 with 5 contents
        // selects the last, 4. The shared value is not changed here.
        if (index < 0 || index >= count) index = count - 1;
        const auto& entry = tool->contents[static_cast<std::size_t>(index)];
        if (entry) manager->SelectToolContent(entry->GetComponent<ToolContent>());
    }
    // Set on every tool change, so leaving the hand tool also ends camera dragging.
    CameraDrag::isRunning = tool->feature == Tool::ToolFeature::Hand;
}

void UIEvents::ToolContentClickEvent(ToolContent* content) {
    if (!content) return;
    if (GameManager* manager = FirstGameManager()) manager->SelectToolContent(content);
}

void UIEvents::ThicknessSizeEvent(ThicknessSize* thicknessSize) {
    if (!thicknessSize) return;
    GameManager* manager = FirstGameManager();
    if (!manager || !manager->currentTool) return;
    // Thickness applies to line tools only; with another tool the press leaves the current choice
    // alone.
    if (manager->currentTool->feature != Tool::ToolFeature::Line) return;
    manager->currentThickness = thicknessSize;
    manager->ChangeThicknessSizeColor();
    manager->CloseBrushSizeBannerSoon();
}

void UIEvents::UndoClickEvent() {
    PlayClickSound();
    PassAdGate(
        [] {
            SetDone();
            if (History* history = ActiveHistory()) history->UnDo();
        },
        "undo_click");
}

// Runs at once, without the ad gate. The history is looked up before input is switched off, so a
// scene without one keeps its input on.
void UIEvents::RedoClickEvent() {
    History* history = ActiveHistory();
    if (!history) return;
    GameManager::interactable = false;
    history->Redo();
}

void UIEvents::ShowTrashConfirmDialog() {
    PlayClickSound();
    PassAdGate(
        [] {
            SetDone();
            // While a press that began on the drawing area is still held, input stays on;
            // DisableGameManager keeps the same rule.
            if (!GameManager::clickDownOnDrawArea) GameManager::interactable = false;
            GameObject* dialog = GameObject::Find("TrashConfirmDialog");
            if (auto* confirm = dialog ? dialog->GetComponent<ConfirmDialog>() : nullptr) confirm->Show();
        },
        "trash_click");
}

// The buttons are told apart by object name, so renaming one in the scene breaks its answer. Only
// "YesButton" cleans the shape, but a press from any button closes the dialog and switches input
// back on.
void UIEvents::TrashConfirmDialogEvent(GameObject* value) {
    const Ref<GameObject> pressed(value);
    PassAdGate(
        [pressed] {
            if (!pressed) return;
            if (pressed->name == "YesButton") {
                Debug::Log("Trash Confirm Dialog : Yes button clicked");
                if (GameManager* manager = FirstGameManager()) manager->CleanCurrentShapeScreen();
            } else if (pressed->name == "NoButton") {
                Debug::Log("Trash Confirm Dialog : No button clicked");
            }
            if (auto* dialog = pressed->GetComponentInParent<ConfirmDialog>()) dialog->Hide();
            GameManager::interactable = true;
        },
        "confirm_remove");
}

void UIEvents::NextButtonClickEvent() {
    PlayClickSound();
    if (GameManager* manager = FirstGameManager()) manager->NextShape();
}

void UIEvents::PreviousButtonClickEvent() {
    PlayClickSound();
    if (GameManager* manager = FirstGameManager()) manager->PreviousShape();
}

void UIEvents::OnPointerEnterDrawArea() { GameManager::pointerInDrawArea = true; }

void UIEvents::OnPointerExitDrawArea() { GameManager::pointerInDrawArea = false; }

void UIEvents::OnDrawAreaClickDown() { GameManager::clickDownOnDrawArea = true; }

void UIEvents::OnDrawAreaClickUp() { GameManager::clickDownOnDrawArea = false; }

void UIEvents::EnableGameManager() { GameManager::interactable = true; }

void UIEvents::DisableGameManager() {
    if (!GameManager::clickDownOnDrawArea) GameManager::interactable = false;
}

void UIEvents::ChangeCursorToArrow() {
    if (GameManager* manager = FirstGameManager()) manager->ChangeCursorToArrow();
}

void UIEvents::LoadAlbumScene() {
    PlayClickSound();
    const Ref<UIEvents> self(this);
    PassAdGate(
        [self] {
            SetDone();
            // The coroutine runs on this component, which may be gone by the time the gate lets
            // the action through.
            if (self) self->StartCoroutine(self->LoadSceneAsync("Album"));
        },
        "back_album");
}

// Has no gate of its own: a thumbnail's press has already gone through it as "draw_select".
void UIEvents::LoadGameScene() { StartCoroutine(LoadSceneAsync("Game")); }

void UIEvents::AlbumShapeEvent(TableShape* tableShape) {
    if (!tableShape) return;
    // Stored before the load begins; being static, it survives the change of scene.
    TableShape::selectedShape = tableShape;
    LoadGameScene();
}

void UIEvents::PointerButtonEvent(Pointer* pointer) {
    if (!pointer || !pointer->group) return;
    auto* slider = FindObjectOfType<ScrollSlider>();
    if (!slider) return;
    // Comes before the index changes, while the slider still stands on the page being left.
    slider->DisableCurrentPointer();
    slider->currentGroupIndex = pointer->group->Index;
    slider->GoToCurrentGroup();
}

void UIEvents::ResetZoom() { CameraZoom::ResetZoom(); }

void UIEvents::PrintClickEvent() {
    if (auto* print = FindObjectOfType<WebPrint>()) print->PrintScreen();
}

void UIEvents::PlayClickAudio() {
    PlayClickSound();
    // The action is empty, so the press only sounds the click and goes through the gate under its
    // own name.
    PassAdGate([] {}, "draw_click");
}

void UIEvents::Main() {
    // Counts presses across runs, starting from 0 when nothing is stored. The count rises before
    // the gate, whatever follows there.
    PlayerPrefs::SetInt("rate", PlayerPrefs::GetInt("rate", 0) + 1);
    PassAdGate([] { SceneManager::LoadScene("Main"); }, "back_home");
}

void UIEvents::LeaveApp() { Application::Quit(); }

// The name is taken by value because the coroutine can outlive the caller's temporary string. An
// empty name loads nothing.
Routine UIEvents::LoadSceneAsync(std::string sceneName) {
    if (sceneName.empty()) co_return;
    SceneManager::LoadScene(sceneName);
    co_await WaitForNextFrame{};
}

}  // namespace Quillon::Pictura::Logic
