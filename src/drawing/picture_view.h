#pragma once
// A shape's picture as the child sees it, away from the drawing screen: the renderers of its
// parts and drawing in one sorting, and the map from the screen of a stand-in camera onto a
// rect that frames the picture's outline. The album's thumbnails and the printed page use it.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/render/camera.h"
#include "platform/render/draw_target.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"

namespace Quillon::Pictura::Logic {

// The parts' and the drawing's renderers the child would see if the shape were on screen,
// from the lowest sorting order up (fills can cover earlier strokes).
std::vector<engine::Renderer*> ShownRenderers(const engine::GameObject& shape,
                                              const engine::GameObject* drawing);

// Where the outline is drawn inside `area`: all of it, or the largest rect of the picture's
// proportions centred in it when the outline keeps them.
engine::Rect OutlineArea(engine::Rect area, const engine::Image* outline);

class PictureMapping {
public:
    // From what `camera` shows of the shape `shape` (its outline in `source`, the shape's rect
    // space) onto `frame`.
    PictureMapping(const engine::Camera& camera, const engine::Transform& shape, engine::Rect source,
                   engine::Rect frame)
        : screen_(camera.projection()), shape_(shape), source_(source), frame_(frame) {}

    engine::Vector2 Place(engine::Vector2 screenPoint) const;
    // How much longer a length is in the frame than on the stand-in's screen.
    float scale() const;
    const engine::Rect& frame() const { return frame_; }

private:
    engine::ScreenProjection screen_;
    const engine::Transform& shape_;
    engine::Rect source_;
    engine::Rect frame_;
};

// A target that takes what the renderers draw for the stand-in camera and hands it on, placed
// by a mapping: the album's thumbnails and the printed page. Text, clips and clears are none of
// its business.
class MappedTarget : public engine::DrawTarget {
public:
    explicit MappedTarget(const PictureMapping& mapping) : mapping_(mapping) {}

    void Clear(const engine::Color&) override {}
    void DrawText(const engine::Font*, int, std::string_view, const engine::Rect&, engine::TextAnchor,
                  const engine::Color&) override {}
    engine::Vector2 MeasureText(const engine::Font*, int, std::string_view) override { return {}; }
    void SetClip(std::optional<engine::Rect>) override {}

protected:
    std::vector<engine::Vertex2D> Placed(const std::vector<engine::Vertex2D>& vertices) const;
    // The stroke's points placed, their widths scaled with them.
    engine::StrokeGeometry Placed(const engine::StrokeGeometry& stroke) const;

    const PictureMapping& mapping_;
};

}  // namespace Quillon::Pictura::Logic
