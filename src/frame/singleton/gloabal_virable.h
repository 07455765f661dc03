#pragma once
// The story side's global state: the video catalogue and the entry picked last, carried from the
// main menu into the "Story" scene.

#include <memory>

#include "frame/singleton/video_asset.h"
#include "frame/singleton/video_data.h"
#include "platform/engine.h"

class GloabalVirable : public engine::Component {
public:
    static inline engine::Ref<GloabalVirable> instance;

    std::shared_ptr<VideoAsset> videoDatasList;
    std::shared_ptr<VideoData> videoData;
    int indexMode = 0;

    void Awake() override;
    void Start() override;

    void SetVideoAsset(int index);
};
