#pragma once
// What the render pipeline draws: a component with a place in the drawing order, materials and
// world-space bounds. Renderers draw from low to high sortingOrder; equal orders keep the
// hierarchy order, then the order the components were added.

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/bounds.h"
#include "platform/render/material.h"

namespace engine {

class Camera;
class DrawTarget;

class Renderer : public Component {
    // First, so what a frame reads for every renderer (from `hasProperties_` on, and a line's own
    // fields after) shares as few cache lines as it can.
    std::shared_ptr<Material> owned_;
    MaterialPropertyBlock properties_;
    bool hasProperties_ = false;

public:
    int sortingOrder = 0;
    // Empty means the built-in "Sprites/Default" material with its defaults.
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    std::shared_ptr<Material> sharedMaterial() const {
        return sharedMaterials.empty() ? nullptr : sharedMaterials[0];
    }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: the first time, a copy of the shared one (or a new
    // "Sprites/Default"), so edits through it touch no other renderer.
    std::shared_ptr<Material> material();
    // Takes `material` as this renderer's own.
    void SetMaterial(std::shared_ptr<Material> material);

    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = properties_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) {
        properties_ = block;
        hasProperties_ = !block.isEmpty();
    }

    virtual Bounds bounds() const = 0;
    // Draws into the target as seen by the camera; the pipeline has already culled and sorted.
    virtual void Draw(DrawTarget& target, const Camera& camera) = 0;
    // Names what Draw draws and the bounds, the camera aside: while it stays the same, drawing
    // again for an unchanged camera draws the same. 0 when that cannot be told cheaply: such a
    // renderer draws every frame.
    virtual std::uint64_t DrawStamp() const { return 0; }

protected:
    // The materials' and property block's share of a stamp; 0 when they cannot be told cheaply.
    std::uint64_t MaterialStamp() const;
    // Material colour x the renderer's own colour x the property block's "_Color".
    Color ResolveColor(const Color& own) const;
    // The property block's "_MainTex", else the material's main texture, else the renderer's own.
    const Texture* ResolveTexture(const Texture* own) const;
};

}  // namespace engine
