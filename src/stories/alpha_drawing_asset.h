#pragma once
// A picture and its drawing version, kept with the authored data; nothing reads it yet.

#include <memory>

#include "frame/singleton/game_asset.h"
#include "platform/render/texture.h"

class AlphaDrawingAsset : public GameAsset {
public:
    std::shared_ptr<engine::Texture> originTexture;
    std::shared_ptr<engine::Texture> drawTexture;
};
