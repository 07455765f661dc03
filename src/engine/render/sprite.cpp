/*
 * Describes a rectangle of a texture with its pivot and scale, and converts that rectangle from
 * pixels to texture coordinates.
 */
#include "platform/render/sprite.h"

namespace engine {

// A scale that is zero, negative or NaN falls back to 100.
Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
               std::string name)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100),
      name_(std::move(name)) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                       std::string name) {
    const Rect whole =
        texture ? Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                : Rect(0, 0, 1, 1);
    // The name must be read before the next statement moves the texture away.
    if (name.empty() && texture) name = texture->name();
    return std::make_shared<Sprite>(std::move(texture), whole, Vector2{0.5f, 0.5f}, pixelsPerUnit,
                                    std::move(name));
}

// A 32x16 rectangle at (16, 8) in a 64x32 texture gives (0.25, 0.25, 0.5, 0.5).
Rect Sprite::uvRect() const {
    if (!texture_) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
