#pragma once
// Puts one graphic at a time on the screen: maps its local rect space to target pixels, applies
// the canvas group alpha, a shadow's offset and colour, and the scroll clip.

#include <optional>

#include "engine/render/affine2d.h"
#include "platform/render/draw_target.h"
#include "platform/ui/ui_painter.h"

namespace engine {

class ScreenPainter : public UiPainter {
public:
    explicit ScreenPainter(DrawTarget& target) : target_(target) {}
    ~ScreenPainter() override;
    ScreenPainter(const ScreenPainter&) = delete;
    ScreenPainter& operator=(const ScreenPainter&) = delete;

    struct Style {
        Affine2D toScreen;
        float alpha = 1;
        Vector2 offset;                // local units
        std::optional<Color> replace;  // a shadow's single colour
        bool keepAlpha = true;         // the replacing colour fades with the graphic's alpha
    };
    void SetStyle(const Style& style) { style_ = style; }
    void SetClip(const std::optional<Rect>& clip);

    void DrawGeometry(const Texture* texture, std::vector<Vertex2D> vertices,
                      const std::vector<int>& indices) override;
    void DrawText(const Font* font, int fontSize, std::string_view text, const Rect& area,
                  TextAnchor alignment, const Color& color) override;
    void DrawStroke(const StrokeGeometry& stroke, const Rect& clip) override;

private:
    Color Shade(const Color& color) const;

    DrawTarget& target_;
    Style style_;
    std::optional<Rect> clip_;
};

}  // namespace engine
