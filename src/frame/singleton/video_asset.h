#pragma once
// The story catalogue, in the order of the menu list.

#include <memory>
#include <vector>

#include "frame/singleton/game_asset.h"
#include "frame/singleton/video_data.h"

class VideoAsset : public GameAsset {
public:
    std::vector<std::shared_ptr<VideoData>> dataList;

    // The first entry whose index matches, or null.
    std::shared_ptr<VideoData> GetData(int index) const;
};
