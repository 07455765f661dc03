/*
 * Fills one row with a clip's title, picture and reached mark, and turns a tap into a pick. The
 * level list calls SetData, which keeps the clip's index; the click handler bound in Awake takes
 * that index through the ad gate, has the player start the clip and then hides the list.
 */
#include "stories/level_item.h"

#include "frame/ad_gate.h"
#include "frame/singleton/gloabal_virable.h"
#include "frame/ui/ui_manager.h"
#include "platform/ui/button.h"
#include "stories/popup_level.h"
#include "stories/video_manger.h"

using namespace engine;

void LevelItem::Awake() {
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener([this] { OnItemClick(); });
}

void LevelItem::SetData(int index, bool isUnlock, std::string title) {
    videoIndex = index;
    const auto data = GloabalVirable::instance ? GloabalVirable::instance->videoData : nullptr;
    const bool numbered = data && data->gameMode == GameMode::words;
    // Called aloud by its title, also where the tile shows a number.
    if (auto* button = GetComponent<Button>()) button->label = title;
    // In an entry of words, index 4 shows as "5". Otherwise the title is moved from here, so the
    // button's label has to be set before this.
    if (cover) cover->text = numbered ? std::to_string(index + 1) : std::move(title);
    ShowPicture(data ? data->PictureAt(index) : nullptr);
    if (ojbDone) ojbDone->SetActive(isUnlock);
    if (ojbLock) ojbLock->SetActive(!isUnlock);
}

void LevelItem::ShowPicture(std::shared_ptr<Sprite> sprite) {
    if (!picture) return;
    // A clip without a picture hides the image and leaves the label as it is.
    picture->gameObject()->SetActive(sprite != nullptr);
    if (!sprite || !cover) return;
    picture->sprite = std::move(sprite);
    // The label moves to the top-left corner, clear of the picture's middle.
    auto* rect = cover->gameObject()->transform()->asRect();
    rect->anchorMin = {0, 1};
    rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    rect->sizeDelta = {44, 40};
    rect->SetAnchoredPosition({4, -2});
    cover->fontSize = 28;
}

void LevelItem::OnItemClick() {
    // Copied so that the callback needs nothing of this row, whenever the gate runs it.
    const int index = videoIndex;
    PassAdGate(
        [index] {
            if (VideoManger::instance) VideoManger::instance->PlayVideoLevel(index);
            if (UIManager::m_Instance) UIManager::m_Instance->HidePopup<PopupLevel>();
        },
        "select_level");
}
