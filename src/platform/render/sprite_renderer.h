#pragma once
// Draws a sprite as a quad placed by the transform (position, rotation, scale) around the
// sprite's pivot.

#include <memory>

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    // Mirror the picture about the pivot.
    bool flipX = false;
    bool flipY = false;

    // Empty (zero size at the transform's position) without a sprite.
    Bounds bounds() const override;
    void Draw(DrawTarget& target, const Camera& camera) override;
};

}  // namespace engine
