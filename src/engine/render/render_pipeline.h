#pragma once
// Draws a frame: every camera by depth, each clearing its rectangle and drawing the renderers it
// sees in sorting order, then the overlay passes (the UI's canvases) over all of it. The frame is
// first taken down as commands and compared with the last one; only the areas where they differ
// are drawn again (from everything that overlaps them), which gives the pixels of drawing the
// whole frame.
//
//   auto& pipeline = World::Current().Extension<RenderPipeline>();
//   pipeline.AddOverlayPass(100, [](DrawTarget& target) { ... });
//   pipeline.Render(target);

#include <functional>
#include <optional>
#include <vector>

#include "engine/render/damage_tracker.h"
#include "engine/render/frame_recorder.h"
#include "platform/render/draw_target.h"

namespace engine {

class World;
class Camera;
class Renderer;

class RenderPipeline {
public:
    explicit RenderPipeline(World& world);

    void Render(DrawTarget& target);
    // With a target set, the world renders into it in every frame's render phase.
    void SetTarget(DrawTarget* target) { target_ = target; }
    DrawTarget* target() const { return target_; }

    // Overlay passes run after the cameras, from low to high order (equal orders as added).
    // Returns an id for RemoveOverlayPass.
    int AddOverlayPass(int order, std::function<void(DrawTarget&)> pass);
    void RemoveOverlayPass(int id);

    // Renderers drawn in the last Render, over all cameras.
    int lastDrawCount() const { return lastDrawCount_; }

    // The next frame draws every pixel again.
    void InvalidateAll() { damage_.Forget(); }
    // Off: every frame draws every pixel (on by default).
    void SetDamageTracking(bool on);
    bool damageTracking() const { return damageTracking_; }
    // The areas the last Render drew (target pixels, y up).
    const std::vector<PixelBox>& lastRedrawn() const { return lastRedrawn_; }

private:
    struct Overlay {
        int order;
        int id;
        std::function<void(DrawTarget&)> pass;
    };

    // The enabled cameras and renderers of the live objects, in hierarchy order, then component
    // order; listed again only when the hierarchy changed.
    void ListRenderers();

    World& world_;
    std::uint64_t listedRevision_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    DrawTarget* target_ = nullptr;
    std::vector<Overlay> overlays_;
    int nextOverlayId_ = 1;
    int lastDrawCount_ = 0;
    bool damageTracking_ = true;
    std::optional<FrameRecorder> recorder_;
    DamageTracker damage_;
    const DrawTarget* lastTarget_ = nullptr;
    std::vector<PixelBox> lastRedrawn_;
};

}  // namespace engine
