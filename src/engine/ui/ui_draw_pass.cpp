/*
 * Paints the collected canvas items in order through one ScreenPainter, whose end also clears the
 * clip. UiDrawPass registers this with the world's render pipeline. For each item the transform
 * and clip are set first, then its shadows are painted, then the graphic itself.
 */
#include "engine/ui/ui_draw_pass.h"

#include "engine/render/render_pipeline.h"
#include "engine/ui/canvas_space.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/screen_painter.h"
#include "engine/world.h"
#include "platform/engine/game_object.h"
#include "platform/ui/shadow.h"

namespace engine {

void DrawCanvases(DrawTarget& target) {
    ScreenPainter painter(target);
    for (const CanvasItem& item : CollectCanvasItems()) {
        if (item.alpha <= 0) continue;
        auto toScreen = LocalToScreen(*item.canvas, *item.graphic->transform());
        if (!toScreen) continue;
        if (const float scale = item.graphic->drawScale; scale != 1) {
            const RectTransform* rect = item.graphic->rectTransform();
            const Vector2 centre = toScreen->Apply(rect ? rect->rect().center() : Vector2{0, 0});
            // Scales the mapping about the rect's centre, leaving the rect unchanged: with the
            // centre at 100, an origin at 80 and scale 0.9, the origin moves to 82.
            toScreen->origin = centre + (toScreen->origin - centre) * scale;
            toScreen->xAxis = toScreen->xAxis * scale;
            toScreen->yAxis = toScreen->yAxis * scale;
        }
        painter.SetClip(item.clip);
        for (const auto& component : item.graphic->gameObject()->components()) {
            const auto* shadow = dynamic_cast<const Shadow*>(component.get());
            if (!shadow || !shadow->enabled() || shadow->engineState().marked) continue;
            painter.SetStyle({*toScreen, item.alpha, shadow->effectDistance, shadow->effectColor,
                              shadow->useGraphicAlpha});
            // The graphic paints itself once per shadow, beforehand, so the shadows lie beneath
            // it.
            item.graphic->Paint(painter);
        }
        // A fresh style, or the last shadow's offset and colour would carry over.
        painter.SetStyle({*toScreen, item.alpha, {}, std::nullopt, true});
        item.graphic->Paint(painter);
    }
}

UiDrawPass::UiDrawPass(World& world) {
    world.Extension<RenderPipeline>().AddOverlayPass(kOverlayOrder,
                                                     [](DrawTarget& target) { DrawCanvases(target); });
}

}  // namespace engine
