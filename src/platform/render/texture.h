#pragma once
// Pictures in memory: RGBA pixels, row 0 at the bottom. The renderer uploads a texture again
// whenever its revision changes, so code that edits pixels calls Apply() when done.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

// Textures live in shared_ptrs, so the binding can tell a texture that died from one at a reused
// address and drop what it uploaded for it.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(int width, int height, std::string name = {});
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }

    Color GetPixel(int x, int y) const;  // clamped to the edges
    void SetPixel(int x, int y, const Color& color);
    void Fill(const Color& color);
    // 0xAABBGGRR per pixel (bytes R, G, B, A in memory), row 0 at the bottom. Reading the pixels
    // of a released texture decodes its file again first.
    const std::vector<std::uint32_t>& pixels() const {
        if (released_) Decode();
        return pixels_;
    }
    // Pixels changed here are the texture's own: it no longer gives them back to its file.
    std::vector<std::uint32_t>& mutablePixels();

    // A texture decoded from a file whose pixels were never changed can give its pixels back
    // while nobody draws it and decode them again when they are next read; width, height,
    // revision and serial stay. Returns whether it released anything (false for a texture made
    // or changed in memory, or one already released). Main thread only, as every reading is.
    bool Release();
    bool released() const { return released_; }
    // Whether Release can give the pixels back.
    bool reloadable() const { return !source_.empty(); }
    void Apply() { ++revision_; }
    std::uint64_t revision() const { return revision_; }
    // Unique per texture object for the life of the process (copies get their own).
    std::uint64_t serial() const { return serial_; }

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    // How large a decoded picture may be: pictures are outside input, and a small file can claim
    // a huge size. A content pack's pictures share one budget of pixels.
    static constexpr int kMaxSide = 4096;
    static constexpr std::uint64_t kMaxPixels = static_cast<std::uint64_t>(kMaxSide) * kMaxSide;
    static constexpr std::uint64_t kPackPixelBudget = 128ull * 1024 * 1024;

    // Decodes an image file (PNG, JPEG) through the loader the binding installed; null with an
    // error naming the file when it is missing or unreadable, or when its header gives a size
    // beyond kMaxSide a side or `maxPixels` in all (refused before decoding).
    static std::shared_ptr<Texture> Load(const std::string& path, std::uint64_t maxPixels = kMaxPixels);
    using Loader = std::shared_ptr<Texture> (*)(const std::string& path, std::uint64_t maxPixels);
    static void SetLoader(Loader loader);

private:
    int width_;
    int height_;
    std::string name_;
    void Decode() const;
    void Own();

    mutable std::vector<std::uint32_t> pixels_;
    // The file the pixels came from and the budget they were loaded with; empty once they change.
    std::string source_;
    std::uint64_t sourceMaxPixels_ = kMaxPixels;
    mutable bool released_ = false;
    std::uint64_t revision_ = 1;
    std::uint64_t serial_;
};

}  // namespace engine
