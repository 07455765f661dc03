#pragma once
// One story entry of the catalogue: its clips, one title per clip, and its pictures.

#include <memory>
#include <string>
#include <vector>

#include "frame/singleton/game_mode.h"
#include "platform/render/sprite.h"
#include "platform/video.h"

class VideoData {
public:
    int index = 0;
    GameMode gameMode = GameMode::abc_vantu;
    // What the entry is called aloud (its cover shows it as a picture); may be empty.
    std::string name;
    std::shared_ptr<engine::Sprite> coverImage;
    // At least as many as LexaboClips; the content loader refuses shorter lists.
    std::vector<std::string> videoTitle;
    std::vector<std::shared_ptr<engine::VideoClip>> LexaboClips;
    std::shared_ptr<engine::Sprite> imgTitle;
    // A picture per clip for the level list, or none (the list then shows titles only).
    std::vector<std::shared_ptr<engine::Sprite>> videoPictures;

    // Title i, or an empty text past the end of the list.
    std::string TitleAt(int i) const;
    // Picture i, or null.
    std::shared_ptr<engine::Sprite> PictureAt(int i) const;
};
