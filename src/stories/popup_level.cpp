#include "stories/popup_level.h"

#include "frame/ad_gate.h"
#include "frame/singleton/gloabal_virable.h"
#include "stories/video_manger.h"

using namespace engine;

void PopupLevel::Awake() {
    videoData = GloabalVirable::instance ? GloabalVirable::instance->videoData : nullptr;
}

void PopupLevel::OnShow() {
    PopupBase::OnShow();
    if (!videoData) {
        Debug::LogError("PopupLevel: no story entry to list");
        return;
    }
    if (title) title->sprite = videoData->imgTitle;
    ShowMediumRectangle();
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

void PopupLevel::Close() { PopupBase::OnHide(); }
