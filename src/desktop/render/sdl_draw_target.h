#pragma once
// The renderer's binding to SDL: draw targets on a window or offscreen (headless runs and tests;
// no video subsystem needed), the image loader behind Texture::Load and the default font. Both
// kinds draw with the software rasteriser into one pixel buffer, so a window shows exactly the
// pixels a screenshot saves; SDL_ttf rasterises the glyphs.
//
//   desktop::InstallImageLoader();
//   desktop::InstallDefaultFont();
//   auto target = desktop::SdlDrawTarget::CreateOffscreen(720, 1280);
//   world.Extension<engine::RenderPipeline>().Render(*target);
//   target->SaveScreenshot("out/frame.png");

#include <cstddef>
#include <memory>
#include <string>

#include "platform/render/draw_target.h"

struct SDL_Window;

namespace desktop {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Texture::Load decodes PNG and JPEG files through the picture loader (desktop/picture), which
// refuses a picture beyond the limits from its header, before decoding.
void InstallImageLoader();
// Font::Default() becomes DejaVu Sans; false, with an error naming the file, when it is missing
// (the default is set all the same, so every text drawn with it reports the missing file).
bool InstallDefaultFont(const std::string& path = kDefaultFontPath);

class SdlDrawTarget : public engine::DrawTarget {
public:
    static std::unique_ptr<SdlDrawTarget> CreateOffscreen(int width, int height);
    // Present() shows each frame on the window; the frame follows the window's size. Null with an
    // error when SDL cannot make a renderer for it. The window must outlive the target.
    static std::unique_ptr<SdlDrawTarget> CreateForWindow(SDL_Window* window);
    ~SdlDrawTarget() override;
    SdlDrawTarget(const SdlDrawTarget&) = delete;
    SdlDrawTarget& operator=(const SdlDrawTarget&) = delete;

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
    // A stroke with an id, drawn within a frame, must stay alive and unchanged until the frame
    // ends (a moving view's are drawn then, from the caller's geometry); one without is copied.
    void DrawStroke(const engine::StrokeGeometry& stroke) override;
    void SetClip(std::optional<engine::Rect> area) override;
    void BeginFrame() override;
    void EndFrame() override;
    bool PixelsKept() const override;

    // Draws each frame in `threads` bands of rows at once (1, the default: on the calling thread).
    // The pixels are the same however many.
    void SetDrawingThreads(int threads);

    // Shows the frame on the window; nothing for an offscreen target.
    void Present();
    // Writes what has been drawn as a PNG, creating the folder; false with an error naming the file.
    bool SaveScreenshot(const std::string& path);
    // What has been drawn, as a texture (row 0 at the bottom).
    std::shared_ptr<engine::Texture> Capture();

    std::size_t cachedTextureCount() const;
    std::size_t cachedTextCount() const;
    // The strokes whose coverage is kept (one per renderer), and the bytes it takes.
    std::size_t cachedStrokeCount() const;
    std::size_t cachedStrokeBytes() const;
    // How many times a renderer's stroke was rasterised anew since the target was made.
    std::uint64_t strokesRasterised() const;
    // While the view moves, the picture a frame opens with (a clear of the whole target, the pages,
    // masks, strokes and outline over it that move with the view) is drawn from one layer of its
    // pixels, scaled: how many were.
    std::uint64_t openingsScaled() const;

    struct Impl;

private:
    explicit SdlDrawTarget(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
