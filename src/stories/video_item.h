#pragma once
// One catalogue entry of the menu list: shows its cover and opens the entry's story.

#include <memory>

#include "frame/singleton/video_data.h"
#include "platform/engine.h"
#include "platform/ui/image.h"

class VideoItem : public engine::Component {
public:
    engine::Ref<engine::Image> coverImage;
    std::shared_ptr<VideoData> videoData;

    // Rows are copies of a template made while the menu runs, so each binds its own button.
    void Awake() override;

    void OnInit(std::shared_ptr<VideoData> data);
    void OnItemClick();
};
