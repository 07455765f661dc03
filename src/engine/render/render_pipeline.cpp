#include "engine/render/render_pipeline.h"

#include <algorithm>
#include <exception>

#include "engine/world.h"
#include "platform/render/bounds.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/screen.h"

namespace engine {

namespace {
template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

// What a camera sees, in world x and y: Camera::SeesBounds, worked out once per frame.
struct WorldView {
    Vector2 lo, hi;
    static WorldView Of(const Camera& camera) {
        WorldView view{{Mathf::Infinity, Mathf::Infinity}, {-Mathf::Infinity, -Mathf::Infinity}};
        for (float x : {0.0f, 1.0f}) {
            for (float y : {0.0f, 1.0f}) {
                const Vector2 corner(camera.ViewportToWorldPoint({x, y, 0}));
                view.lo = Vector2::Min(view.lo, corner);
                view.hi = Vector2::Max(view.hi, corner);
            }
        }
        return view;
    }
    bool Sees(const Bounds& bounds) const {
        const Vector3 bmin = bounds.min(), bmax = bounds.max();
        return bmin.x <= hi.x && bmax.x >= lo.x && bmin.y <= hi.y && bmax.y >= lo.y;
    }
};

std::optional<Rect> ClipToTarget(const Rect& area, const DrawTarget& target) {
    const float x0 = std::max(area.xMin(), 0.0f), y0 = std::max(area.yMin(), 0.0f);
    const float x1 = std::min(area.xMax(), static_cast<float>(target.width()));
    const float y1 = std::min(area.yMax(), static_cast<float>(target.height()));
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect::MinMaxRect(x0, y0, x1, y1);
}
// Around a stage smaller than the screen: the colour of the scene's first clearing camera, a
// little deeper, so the bars read as a frame around the scene rather than part of it.
void ClearBackdrop(FrameRecorder& frame, const std::vector<Camera*>& cameras) {
    const Rect stage = Screen::stageRect();
    if (stage.width >= static_cast<float>(Screen::width()) &&
        stage.height >= static_cast<float>(Screen::height()))
        return;
    Color backdrop = Color::black();
    for (const Camera* camera : cameras) {
        if (!camera->clearColor) continue;
        const Color c = camera->backgroundColor;
        backdrop = Color(c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1);
        break;
    }
    frame.SetClip(std::nullopt);
    frame.Clear(backdrop);
}
}  // namespace

RenderPipeline::RenderPipeline(World& world) : world_(world) {
    // Drawn under an ad's panel too, so the panel shows while the app is paused.
    world_.AddSystem(
        FramePhase::Render,
        [this] {
            if (target_) Render(*target_);
        },
        /*runsUnderCover=*/true);
}

int RenderPipeline::AddOverlayPass(int order, std::function<void(DrawTarget&)> pass) {
    const int id = nextOverlayId_++;
    Overlay overlay{order, id, std::move(pass)};
    const auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                                     [](int o, const Overlay& existing) { return o < existing.order; });
    overlays_.insert(at, std::move(overlay));
    return id;
}

void RenderPipeline::RemoveOverlayPass(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

void RenderPipeline::SetDamageTracking(bool on) {
    damageTracking_ = on;
    damage_.Forget();
}

void RenderPipeline::ListRenderers() {
    cameras_.clear();
    renderers_.clear();
    for (Component* component : world_.LiveComponents()) {
        if (!component->enabled()) continue;
        if (auto* renderer = dynamic_cast<Renderer*>(component))
            renderers_.push_back(renderer);
        else if (auto* camera = dynamic_cast<Camera*>(component))
            cameras_.push_back(camera);
    }
    listedRevision_ = world_.hierarchyRevision();
}

void RenderPipeline::Render(DrawTarget& target) {
    Screen::SetSize(target.width(), target.height());
    target.BeginFrame();
    if (!recorder_ || lastTarget_ != &target) {
        recorder_.emplace(target);
        damage_.Forget();
        lastTarget_ = &target;
    }
    FrameRecorder& frame = *recorder_;
    frame.Reset();

    if (listedRevision_ != world_.hierarchyRevision()) ListRenderers();
    std::vector<Camera*> cameras = cameras_;
    const std::vector<Renderer*>& renderers = renderers_;
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    if (cameras.empty()) frame.Clear(Color::black());
    ClearBackdrop(frame, cameras);

    lastDrawCount_ = 0;
    std::vector<Renderer*> visible;
    for (Camera* camera : cameras) {
        const auto area = ClipToTarget(camera->pixelRect(), target);
        if (!area) continue;
        frame.SetClip(area);
        if (camera->clearColor) frame.Clear(camera->backgroundColor);
        visible.clear();
        const WorldView view = WorldView::Of(*camera);
        for (Renderer* renderer : renderers) {
            const int layer = renderer->gameObject()->layer;
            if (layer < 0 || layer > 31 || !(camera->cullingMask & (1 << layer))) continue;
            if (view.Sees(renderer->bounds())) visible.push_back(renderer);
        }
        std::stable_sort(visible.begin(), visible.end(), [](const Renderer* a, const Renderer* b) {
            return a->sortingOrder < b->sortingOrder;
        });
        camera->FreezeProjection(true);
        for (Renderer* renderer : visible) Guarded([&] { renderer->Draw(frame, *camera); });
        camera->FreezeProjection(false);
        lastDrawCount_ += static_cast<int>(visible.size());
    }
    frame.SetClip(std::nullopt);

    // A pass may add or remove passes; run over a snapshot.
    const std::vector<Overlay> passes = overlays_;
    for (const Overlay& overlay : passes) {
        Guarded([&] { overlay.pass(frame); });
        frame.SetClip(std::nullopt);
    }

    // Only a frame that replaces every pixel, onto the pixels the last one left, can be drawn in part.
    if (!damageTracking_ || !target.PixelsKept() || !frame.coversTarget()) damage_.Forget();
    lastRedrawn_ = damage_.Compare(frame.summaries(), target.width(), target.height());
    const bool whole = lastRedrawn_.size() == 1 && lastRedrawn_[0].x0 <= 0 && lastRedrawn_[0].y0 <= 0 &&
                       lastRedrawn_[0].x1 >= target.width() && lastRedrawn_[0].y1 >= target.height();
    if (whole) {
        frame.Replay(target, std::nullopt);
    } else {
        for (const PixelBox& area : lastRedrawn_) frame.Replay(target, area);
    }
    if (!damageTracking_) damage_.Forget();
    target.EndFrame();
}

}  // namespace engine
