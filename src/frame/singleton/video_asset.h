#pragma once

#include <memory>
#include <vector>

#include "frame/singleton/video_data.h"

class VideoAsset {
public:
    std::vector<std::shared_ptr<VideoData>> videoDatas;

    std::shared_ptr<VideoData> GetData(int index) const;
};
