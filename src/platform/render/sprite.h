#pragma once
// A sprite: a rectangle of a texture with a pivot, sized in world units by pixelsPerUnit.

#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/render/texture.h"

namespace engine {

class Sprite {
public:
    Sprite() = default;
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100, std::string name = {});
    // The whole texture, centred.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100,
                                          std::string name = {});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }       // in texture pixels
    Vector2 pivot() const { return pivot_; }  // 0..1 of the rect
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const std::string& name() const { return name_; }
    // Size and pivot offset in world units.
    Vector2 worldSize() const { return rect_.size() / pixelsPerUnit_; }
    // Texture coordinates 0..1 of the rect corners.
    Rect uvRect() const;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    std::string name_;
};

}  // namespace engine
