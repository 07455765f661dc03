/*
 * Matches the entries' own index field, not their list position.
 */
#include "frame/singleton/video_asset.h"

std::shared_ptr<VideoData> VideoAsset::GetData(int index) const {
    for (const auto& data : dataList) {
        if (data && data->index == index) return data;
    }
    return nullptr;
}
