#pragma once
// The level list of the story scene: one row per clip of the entry, marking the clips reached,
// with the medium rectangle shown while it is open. The pick and the closing pass the ad gate.
// While it is open the up and down arrow keys scroll it by a row, Page Up and Page Down by what
// it shows.

#include <memory>
#include <vector>

#include "frame/singleton/video_data.h"
#include "frame/ui/popup_base.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "stories/level_item.h"

class PopupLevel : public PopupBase {
public:
    std::vector<engine::Ref<LevelItem>> levelItemsList;
    engine::Ref<engine::Transform> content;
    std::shared_ptr<VideoData> videoData;
    engine::Ref<engine::Transform> itemLevel;
    engine::Ref<engine::Image> title;
    // The list's scroll view, which the keys move; and how far one row is.
    engine::Ref<engine::ScrollRect> scroll;
    float rowStep = 150;

    void Awake() override;
    void Update() override;

    void OnShow() override;
    void OnHide() override;

private:
    // Moves the list by `rows` rows (negative: up), or by `pages` of what it shows.
    void ScrollBy(float rows, float pages);
    // The base's hide, once the gate has let the popup go.
    void Close();
};
