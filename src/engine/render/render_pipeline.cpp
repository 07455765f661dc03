#include "engine/render/render_pipeline.h"

#include <algorithm>
#include <exception>

#include "engine/world.h"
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

std::optional<Rect> ClipToTarget(const Rect& area, const DrawTarget& target) {
    const float x0 = std::max(area.xMin(), 0.0f), y0 = std::max(area.yMin(), 0.0f);
    const float x1 = std::min(area.xMax(), static_cast<float>(target.width()));
    const float y1 = std::min(area.yMax(), static_cast<float>(target.height()));
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect::MinMaxRect(x0, y0, x1, y1);
}
}  // namespace

RenderPipeline::RenderPipeline(World& world) : world_(world) {
    // Drawn under an ad's panel too, so the panel shows while the app is paused.
    world_.AddSystem(FramePhase::Render, [this] {
        if (target_) Render(*target_);
    }, /*runsUnderCover=*/true);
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

void RenderPipeline::Render(DrawTarget& target) {
    Screen::SetSize(target.width(), target.height());
    target.BeginFrame();
    target.SetClip(std::nullopt);

    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;  // hierarchy order, then component order
    for (Component* component : world_.LiveComponents()) {
        if (!component->enabled()) continue;
        if (auto* camera = dynamic_cast<Camera*>(component)) cameras.push_back(camera);
        else if (auto* renderer = dynamic_cast<Renderer*>(component)) renderers.push_back(renderer);
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    if (cameras.empty()) target.Clear(Color::black());

    lastDrawCount_ = 0;
    std::vector<Renderer*> visible;
    for (Camera* camera : cameras) {
        const auto area = ClipToTarget(camera->pixelRect(), target);
        if (!area) continue;
        target.SetClip(area);
        if (camera->clearColor) target.Clear(camera->backgroundColor);
        visible.clear();
        for (Renderer* renderer : renderers) {
            const int layer = renderer->gameObject()->layer;
            if (layer < 0 || layer > 31 || !(camera->cullingMask & (1 << layer))) continue;
            if (camera->SeesBounds(*renderer)) visible.push_back(renderer);
        }
        std::stable_sort(visible.begin(), visible.end(),
                         [](const Renderer* a, const Renderer* b) { return a->sortingOrder < b->sortingOrder; });
        for (Renderer* renderer : visible) Guarded([&] { renderer->Draw(target, *camera); });
        lastDrawCount_ += static_cast<int>(visible.size());
    }
    target.SetClip(std::nullopt);

    // A pass may add or remove passes; run over a snapshot.
    const std::vector<Overlay> passes = overlays_;
    for (const Overlay& overlay : passes) {
        Guarded([&] { overlay.pass(target); });
        target.SetClip(std::nullopt);
    }
    target.EndFrame();
}

}  // namespace engine
