/*
 * Reads titles and pictures by position with bounds checks.
 */
#include "frame/singleton/video_data.h"

std::string VideoData::TitleAt(int i) const {
    // With 3 titles, 0 to 2 are valid; -1 and 3 give an empty string.
    if (i < 0 || static_cast<std::size_t>(i) >= videoTitle.size()) return {};
    return videoTitle[static_cast<std::size_t>(i)];
}

std::shared_ptr<engine::Sprite> VideoData::PictureAt(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < videoPictures.size()
               ? videoPictures[static_cast<std::size_t>(i)]
               : nullptr;
}
