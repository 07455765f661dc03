#include "stories/level_item.h"

#include "frame/singleton/gloabal_virable.h"
#include "frame/ui/ui_manager.h"
#include "platform/ui/button.h"
#include "frame/ad_gate.h"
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
    if (cover) cover->text = numbered ? std::to_string(index + 1) : std::move(title);
    if (ojbDone) ojbDone->SetActive(isUnlock);
    if (ojbLock) ojbLock->SetActive(!isUnlock);
}

void LevelItem::OnItemClick() {
    const int index = videoIndex;
    PassAdGate(
        [index] {
            if (VideoManger::instance) VideoManger::instance->PlayVideoLevel(index);
            if (UIManager::m_Instance) UIManager::m_Instance->HidePopup<PopupLevel>();
        },
        "select_level");
}
