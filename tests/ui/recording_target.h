/*
 * Implements the draw target by recording instead of painting. SetClip stores the current clip,
 * and each geometry or text call appends an entry that copies the clip in force at that moment, so
 * a later clip change does not alter earlier entries. Entries stay in call order within their own
 * list; the order between geometry and text is not kept.
 */
#pragma once
// A draw target that keeps every call, so tests can read back what the UI drew and where.

#include <optional>
#include <string>
#include <vector>

#include "platform/render/draw_target.h"

namespace ui_testing {

class RecordingTarget : public engine::DrawTarget {
public:
    struct Geometry {
        // Only the pointer is kept, so the texture must outlive any use of it through the record.
        const engine::Texture* texture;
        std::vector<engine::Vertex2D> vertices;
        std::optional<engine::Rect> clip;
        // Bounds of the vertices.
        engine::Rect bounds() const;
    };
    struct TextCall {
        std::string text;
        int pixelSize;
        engine::Rect area;
        engine::TextAnchor alignment;
        engine::Color color;
        std::optional<engine::Rect> clip;
    };

    int width() const override { return 720; }
    int height() const override { return 1280; }
    void Clear(const engine::Color&) override {}
    void DrawGeometry(const engine::Texture* texture, const std::vector<engine::Vertex2D>& vertices,
                      const std::vector<int>&) override {
        geometry.push_back({texture, vertices, clip});
    }
    void DrawText(const engine::Font*, int pixelSize, std::string_view text, const engine::Rect& area,
                  engine::TextAnchor alignment, const engine::Color& color) override {
        texts.push_back({std::string(text), pixelSize, area, alignment, color, clip});
    }
    // A made-up metric that needs no font: half the pixel size per byte, one line high. "Play" at
    // size 20 measures 40 by 20.
    engine::Vector2 MeasureText(const engine::Font*, int pixelSize, std::string_view text) override {
        return {static_cast<float>(pixelSize * static_cast<int>(text.size())) * 0.5f,
                static_cast<float>(pixelSize)};
    }
    void SetClip(std::optional<engine::Rect> area) override { clip = area; }

    std::vector<Geometry> geometry;
    std::vector<TextCall> texts;
    std::optional<engine::Rect> clip;
};

// Starts from the first vertex, so the list must not be empty.
inline engine::Rect RecordingTarget::Geometry::bounds() const {
    engine::Vector2 low = vertices.front().position, high = low;
    for (const auto& v : vertices) {
        low = engine::Vector2::Min(low, v.position);
        high = engine::Vector2::Max(high, v.position);
    }
    return engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

}  // namespace ui_testing
