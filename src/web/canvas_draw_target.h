#pragma once
// The renderer's target in the browser: the software rasteriser draws into one pixel buffer the
// size of the canvas in device pixels, and Present() puts it on the page's canvas. Text comes from
// stb_truetype with the pack's DejaVu font.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/draw_target.h"

namespace web {

inline constexpr const char* kDefaultFontPath = "/fonts/DejaVuSans.ttf";

// Font::Default() becomes the DejaVu Sans the page placed at kDefaultFontPath.
void InstallDefaultFont();

class CanvasDrawTarget : public engine::DrawTarget {
public:
    CanvasDrawTarget(int width, int height);
    ~CanvasDrawTarget() override;
    CanvasDrawTarget(const CanvasDrawTarget&) = delete;
    CanvasDrawTarget& operator=(const CanvasDrawTarget&) = delete;

    // A new size in device pixels (the canvas followed the page or the device turned).
    void Resize(int width, int height);

    int width() const override;
    int height() const override;
    void Clear(const engine::Color& color) override;
    void DrawGeometry(const engine::Texture* texture, const std::vector<engine::Vertex2D>& vertices,
                      const std::vector<int>& indices) override;
    void DrawText(const engine::Font* font, int pixelSize, std::string_view text, const engine::Rect& area,
                  engine::TextAnchor alignment, const engine::Color& color) override;
    engine::Vector2 MeasureText(const engine::Font* font, int pixelSize, std::string_view text) override;
    engine::Rect TextBounds(const engine::Font* font, int pixelSize, std::string_view text,
                            const engine::Rect& area, engine::TextAnchor alignment) override;
    void DrawStroke(const engine::StrokeGeometry& stroke) override;
    void SetClip(std::optional<engine::Rect> area) override;
    void BeginFrame() override;
    void EndFrame() override;
    bool PixelsKept() const override;

    // Puts the frame on the page's canvas.
    void Present();
    // The frame as a PNG file's bytes.
    std::vector<std::uint8_t> EncodePng() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace web
