#pragma once
// The level list of the story scene: one row per clip of the entry, marking the clips reached,
// with the medium rectangle shown while it is open. The pick and the closing pass the ad gate.

#include <memory>
#include <vector>

#include "frame/singleton/video_data.h"
#include "frame/ui/popup_base.h"
#include "platform/ui/image.h"
#include "stories/level_item.h"

class PopupLevel : public PopupBase {
public:
    std::vector<engine::Ref<LevelItem>> levelItemsList;
    engine::Ref<engine::Transform> content;
    std::shared_ptr<VideoData> videoData;
    engine::Ref<engine::Transform> itemLevel;
    engine::Ref<engine::Image> title;

    void Awake() override;

    void OnShow() override;
    void OnHide() override;

private:
    // The base's hide, once the gate has let the popup go.
    void Close();
};
