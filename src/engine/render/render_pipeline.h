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
#include <unordered_map>
#include <vector>

#include "engine/render/damage_tracker.h"
#include "engine/render/frame_recorder.h"
#include "platform/render/draw_target.h"

namespace engine {

class World;
class Camera;
class Renderer;
class GameObject;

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
    // Sorts `renderers_` stably by sorting order into sorted_ when the list changed or a pass found
    // some renderer's order no longer the one it was sorted by.
    void SortRenderers();

    World& world_;
    std::uint64_t listedRevision_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Renderer*> sorted_;
    std::vector<int> sortedBy_;
    std::vector<const GameObject*> sortedObjects_;  // theirs, to fetch ahead
    bool sortedStale_ = true;
    // What each camera's pass did with each renderer of sorted_ last time, so a renderer that
    // kept still (same stamp) under a camera that kept still is neither culled nor drawn again.
    struct Kept {
        std::uint64_t stamp = 0;  // 0: nothing kept
        bool culled = false;
        bool stroke = false;  // the pass's strokes hold what it recorded
    };
    // The renderers of sorted_ in groups of kRunLength: a group whose every renderer was culled or
    // recorded again as it was has its strokes kept as one run, recorded again as one while they
    // all keep still.
    static constexpr std::size_t kRunLength = 32;
    struct Group {
        bool kept = false;
        FrameRecorder::Run run;
    };
    struct View {
        float lo[2], hi[2];
        float projection[6];
        int cullingMask;
        bool operator==(const View&) const = default;
    };
    struct Pass {
        View view;
        std::vector<Kept> kept;
        std::vector<FrameRecorder::Recorded> strokes;  // by the renderer's place, as `kept`
        std::vector<Group> groups;
    };
    // False, with the pass unfinished, when `checkOrder` and a renderer the camera may draw has
    // another sorting order than it was sorted by.
    bool DrawPass(FrameRecorder& frame, Camera& camera, bool checkOrder);
    // The frame's cameras and renderers taken down; false as DrawPass.
    bool RecordCameras(FrameRecorder& frame, const std::vector<Camera*>& cameras, const DrawTarget& target,
                       bool checkOrder);
    std::unordered_map<const Camera*, Pass> passes_;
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
