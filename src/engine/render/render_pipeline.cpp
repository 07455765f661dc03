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
    sortedStale_ = true;
}

void RenderPipeline::SortRenderers() {
    if (!sortedStale_) return;
    sorted_ = renderers_;
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const Renderer* a, const Renderer* b) { return a->sortingOrder < b->sortingOrder; });
    passes_.clear();
    sortedBy_.resize(sorted_.size());
    sortedObjects_.resize(sorted_.size());
    for (std::size_t i = 0; i < sorted_.size(); ++i) {
        sortedBy_[i] = sorted_[i]->sortingOrder;
        sortedObjects_[i] = sorted_[i]->gameObject();
    }
    sortedStale_ = false;
}

bool RenderPipeline::DrawPass(FrameRecorder& frame, Camera& camera, bool checkOrder) {
    const std::vector<Renderer*>& renderers = sorted_;
    const std::size_t count = renderers.size();
    const WorldView world = WorldView::Of(camera);
    const ScreenProjection projection = camera.projection();
    const View view{{world.lo.x, world.lo.y},
                    {world.hi.x, world.hi.y},
                    {projection.origin.x, projection.origin.y, projection.xAxis.x, projection.xAxis.y,
                     projection.yAxis.x, projection.yAxis.y},
                    camera.cullingMask};
    Pass& pass = passes_[&camera];
    if (!(pass.view == view) || pass.kept.size() != count) {
        pass.view = view;
        pass.kept.assign(count, Kept{});
        pass.strokes.resize(count);
        pass.groups.clear();
        pass.groups.resize((count + kRunLength - 1) / kRunLength);
    }
    // Culled and drawn in one go, so each renderer is fetched from memory once. They lie all over
    // memory: the objects some places on are asked for early, and then the renderers of those the
    // camera sees.
    constexpr std::size_t kAhead = 8;
    const auto seen = [&camera](int layer) {
        return layer >= 0 && layer <= 31 && (camera.cullingMask & (1 << layer));
    };
    const auto fetchAhead = [&](std::size_t i) {
        if (i + 2 * kAhead < count) __builtin_prefetch(&sortedObjects_[i + 2 * kAhead]->layer);
        if (i + kAhead < count && seen(sortedObjects_[i + kAhead]->layer)) {
            // The vtable and the public fields (a line's as well).
            const auto* ahead = reinterpret_cast<const char*>(renderers[i + kAhead]);
            for (int at : {0, 256, 320, 376}) __builtin_prefetch(ahead + at);
        }
        // Then, once those have come, the list of materials they point to.
        if (i + kAhead / 2 < count) {
            const Renderer* ahead = renderers[i + kAhead / 2];
            if (!ahead->sharedMaterials.empty()) __builtin_prefetch(ahead->sharedMaterials.data());
        }
    };
    std::uint64_t stamps[kRunLength] = {};
    for (std::size_t begin = 0; begin < count; begin += kRunLength) {
        const std::size_t end = std::min(count, begin + kRunLength);
        Group& group = pass.groups[begin / kRunLength];
        // How many of the group's renderers were found keeping still, with their stamps.
        std::size_t still = 0;
        if (group.kept) {
            // First what each renderer is placed by, in a loop whose reads do not wait on one
            // another, so the memory they lie in is fetched for all of them at once.
            bool placed = true;
            for (std::size_t i = begin; i < end; ++i) {
                const Renderer* renderer = renderers[i];
                placed &= seen(sortedObjects_[i]->layer) && renderer->sortingOrder == sortedBy_[i];
                // The rest of the fields a line's stamp reads, and the materials they point to.
                const auto* fields = reinterpret_cast<const char*>(renderer);
                __builtin_prefetch(fields + 320);
                __builtin_prefetch(fields + 376);
                if (!renderer->sharedMaterials.empty()) __builtin_prefetch(renderer->sharedMaterials.data());
            }
            for (std::size_t i = begin; i < end && placed; ++i, ++still) {
                stamps[i - begin] = renderers[i]->DrawStamp();
                if (stamps[i - begin] == 0 || stamps[i - begin] != pass.kept[i].stamp) break;
            }
            if (begin + still == end && frame.RepeatRun(group.run)) {
                lastDrawCount_ += static_cast<int>(group.run.strokes.size());
                continue;
            }
            group.kept = false;
        }
        // One by one; the group is kept as a run when every renderer was culled or recorded again.
        bool allKept = true;
        for (std::size_t i = begin; i < end; ++i) {
            fetchAhead(i);
            Renderer* renderer = renderers[i];
            Kept& kept = pass.kept[i];
            // What is kept stays good while the layer hides the renderer: its stamp tells.
            if (!seen(sortedObjects_[i]->layer)) {
                allKept = false;
                continue;
            }
            if (checkOrder && renderer->sortingOrder != sortedBy_[i]) return false;
            const std::uint64_t stamp = i - begin < still ? stamps[i - begin] : renderer->DrawStamp();
            if (stamp != 0 && stamp == kept.stamp) {
                if (kept.culled) continue;
                if (kept.stroke && frame.Repeat(pass.strokes[i])) {
                    ++lastDrawCount_;
                    continue;
                }
            }
            allKept = false;
            kept = Kept{stamp, false, false};
            if (!world.Sees(renderer->bounds())) {
                kept.culled = true;
                continue;
            }
            const std::size_t before = frame.commandCount();
            Guarded([&] { renderer->Draw(frame, camera); });
            ++lastDrawCount_;
            if (stamp == 0) continue;
            // Drawing may have made the renderer's stroke anew: kept with the stamp it has now.
            kept.stamp = renderer->DrawStamp();
            if (const auto stroke = frame.LastStroke(before)) {
                pass.strokes[i] = *stroke;
                kept.stroke = true;
            }
        }
        if (!allKept) continue;
        group.run.Begin(frame.clip());
        for (std::size_t i = begin; i < end; ++i) {
            if (pass.kept[i].stroke) group.run.Add(pass.strokes[i]);
        }
        group.run.Seal();
        group.kept = true;
    }
    return true;
}

bool RenderPipeline::RecordCameras(FrameRecorder& frame, const std::vector<Camera*>& cameras,
                                   const DrawTarget& target, bool checkOrder) {
    frame.Reset();
    if (cameras.empty()) frame.Clear(Color::black());
    ClearBackdrop(frame, cameras);
    lastDrawCount_ = 0;
    for (Camera* camera : cameras) {
        const auto area = ClipToTarget(camera->pixelRect(), target);
        if (!area) continue;
        frame.SetClip(area);
        if (camera->clearColor) frame.Clear(camera->backgroundColor);
        camera->FreezeProjection(true);
        const bool done = DrawPass(frame, *camera, checkOrder);
        camera->FreezeProjection(false);
        if (!done) return false;
    }
    frame.SetClip(std::nullopt);
    return true;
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

    if (listedRevision_ != world_.hierarchyRevision()) ListRenderers();
    std::vector<Camera*> cameras = cameras_;
    // Culling keeps the order, so each camera's renderers come out sorted as well.
    SortRenderers();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // The passes find an order changed as they fetch each renderer anyway; nothing is drawn until
    // every pass is taken down, so they are taken down again in the new order.
    if (!RecordCameras(frame, cameras, target, /*checkOrder=*/true)) {
        sortedStale_ = true;
        SortRenderers();
        RecordCameras(frame, cameras, target, /*checkOrder=*/false);
    }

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
