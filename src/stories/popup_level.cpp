/*
 * Builds or refreshes the rows each time the list is shown, and scrolls them by key. OnShow reads
 * the entry taken in Awake and the progress saved under the player's LevelKey; an empty row list
 * is filled with copies of the template, one already filled is only updated. Closing takes two
 * steps: OnHide asks the ad gate, whose callback replays the clip and runs the base's hide.
 */
#include "stories/popup_level.h"

#include <algorithm>

#include "platform/canvas_group.h"
#include "platform/input.h"

#include "frame/ad_gate.h"
#include "frame/singleton/gloabal_virable.h"
#include "stories/video_manger.h"

using namespace engine;

void PopupLevel::Awake() {
    videoData = GloabalVirable::instance ? GloabalVirable::instance->videoData : nullptr;
}

void PopupLevel::Update() {
    if (!canvasGroup || !canvasGroup->interactable || canvasGroup->alpha <= 0) return;
    if (Input::GetKeyDown(KeyCode::DownArrow)) ScrollBy(1, 0);
    if (Input::GetKeyDown(KeyCode::UpArrow)) ScrollBy(-1, 0);
    if (Input::GetKeyDown(KeyCode::PageDown)) ScrollBy(0, 1);
    if (Input::GetKeyDown(KeyCode::PageUp)) ScrollBy(0, -1);
}

void PopupLevel::ScrollBy(float rows, float pages) {
    RectTransform* view = scroll ? scroll->viewRect() : nullptr;
    RectTransform* list = scroll ? scroll->content.get() : nullptr;
    if (!view || !list) return;
    const float shown = view->rect().height;
    const float hidden = list->rect().height - shown;
    if (hidden <= 0) return;
    // A page keeps one row of the last page in sight.
    const float page = std::max(rowStep, shown - rowStep);
    // The normalized position runs from 1 at the top to 0 at the bottom, so it is turned into a
    // distance from the top. With a view of 600, a list of 1500 and rows of 150, hidden is 900 and
    // a page 450: Page Down from the top gives 450, written back as 0.5.
    const float from = (1 - scroll->verticalNormalizedPosition()) * hidden;
    const float to = std::clamp(from + rows * rowStep + pages * page, 0.0f, hidden);
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1 - to / hidden);
}

void PopupLevel::OnShow() {
    PopupBase::OnShow();
    if (!videoData) {
        Debug::LogError("PopupLevel: no story entry to list");
        return;
    }
    if (title) title->sprite = videoData->imgTitle;
    ShowMediumRectangle();
    // With 3 saved, rows 0 to 3 count as reached; with nothing saved, only the first does.
    const int count = PlayerPrefs::GetInt(VideoManger::LevelKey(), 0);
    if (!levelItemsList.empty()) {
        for (std::size_t i = 0; i < levelItemsList.size(); ++i) {
            const int at = static_cast<int>(i);
            if (levelItemsList[i]) levelItemsList[i]->SetData(at, at <= count, videoData->TitleAt(at));
        }
        return;
    }
    if (!itemLevel || !content) {
        Debug::LogError("PopupLevel: no row template or list content");
        return;
    }
    for (std::size_t i = 0; i < videoData->LexaboClips.size(); ++i) {
        const int at = static_cast<int>(i);
        auto* copy = Instantiate(itemLevel.get(), content->position(), Quaternion::identity());
        auto* item = copy ? copy->GetComponent<LevelItem>() : nullptr;
        if (!item) continue;
        item->SetData(at, at <= count, videoData->TitleAt(at));
        copy->gameObject()->name = "LevelItem-" + std::to_string(at);
        copy->SetParent(content.get(), false);
        copy->SetLocalPosition(Vector3::zero());
        copy->SetLocalScale(Vector3::one());
        levelItemsList.emplace_back(item);
    }
}

void PopupLevel::OnHide() {
    HideMediumRectangle();
    const Ref<PopupLevel> self(this);
    PassAdGate(
        [self] {
            if (VideoManger::instance) VideoManger::instance->ReplayVideo();
            if (self) self->Close();
        },
        "hide_level");
}

// Calls the base directly, since this class's own OnHide would enter the gate again.
void PopupLevel::Close() { PopupBase::OnHide(); }
