#pragma once
// A tool button of the drawing screen (pencil, brush, stamp, bucket, hand) and what a press on
// the drawing area does with it.

#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/ui/image.h"

namespace Quillon::Pictura::Logic {

class Tool : public engine::Component {
public:
    enum class ToolFeature : int { Line = 0, Fill = 1, Stamp = 2, Hand = 3 };

    engine::Ref<engine::Image> toolImage;
    ToolFeature feature = ToolFeature::Line;
    bool useAsCursor = false;
    bool useAsToolContent = false;
    bool createPaintLines = false;
    bool roundedEdges = true;
    bool enableContentsShadow = true;
    bool repeatedTexture = false;
    // The eraser: its strokes paint the paper's colour, whatever the content.
    bool paintsPaper = false;
    std::shared_ptr<engine::Material> drawMaterial;
    float lineThicknessFactor = 1;
    engine::LineTextureMode lineTextureMode = engine::LineTextureMode::Stretch;
    engine::Vector2 sliderContentsCellSize{50, 50};
    engine::Vector2 sliderContentsSpacing{0, 5};
    float contentRotation = 0;
    float cursorRotation = 50;
    // The content templates until the screen starts, the content buttons made from them after.
    std::vector<engine::Ref<engine::Transform>> contents;
    std::shared_ptr<engine::AudioClip> audioClip;

    // Shared by every tool and kept across visits of the drawing screen.
    static inline int selectedContentIndex = 0;

    void EnableSelection();
    void DisableSelection();
};

}  // namespace Quillon::Pictura::Logic
