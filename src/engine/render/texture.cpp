/*
 * Holds a picture as packed 32-bit pixels that can be dropped and decoded again from the file they
 * came from. A loaded texture remembers its path and pixel budget, which is what allows Release to
 * free the pixels. Write access first brings the pixels back and then forgets the path, since
 * decoding again would lose the edits. The installed loader is shared by all textures and serves
 * both the first load and later decodes.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>

#include "platform/console.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextSerial{1};
Texture::Loader installedLoader = nullptr;

// Red sits in the lowest byte and alpha in the highest. Adding 0.5 rounds to nearest, so (1, 0.5,
// 0, 1) packs to 0xFF0080FF.
std::uint32_t Pack(const Color& c) {
    const auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return channel(c.r) | channel(c.g) << 8 | channel(c.b) << 16 | channel(c.a) << 24;
}
}  // namespace

Texture::Texture(int width, int height, std::string name)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      name_(std::move(name)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0),
      serial_(nextSerial++) {}

// The pixels are read through pixels() because pixels_ is empty in a released texture. The copy is
// a texture of its own and takes a new serial.
Texture::Texture(const Texture& other)
    : std::enable_shared_from_this<Texture>(other),
      filterMode(other.filterMode),
      wrapMode(other.wrapMode),
      width_(other.width_),
      height_(other.height_),
      name_(other.name_),
      pixels_(other.pixels()),
      source_(other.source_),
      sourceMaxPixels_(other.sourceMaxPixels_),
      serial_(nextSerial++) {}

Texture& Texture::operator=(const Texture& other) {
    if (this == &other) return *this;
    filterMode = other.filterMode;
    wrapMode = other.wrapMode;
    width_ = other.width_;
    height_ = other.height_;
    name_ = other.name_;
    pixels_ = other.pixels();
    released_ = false;
    source_ = other.source_;
    sourceMaxPixels_ = other.sourceMaxPixels_;
    // Assignment keeps the serial, so the revision is what shows that the content changed.
    ++revision_;
    return *this;
}

std::vector<std::uint32_t>& Texture::mutablePixels() {
    Own();
    return pixels_;
}

// Decoding needs the path, so it must come before the path is cleared.
void Texture::Own() {
    if (released_) Decode();
    source_.clear();
}

bool Texture::Release() {
    if (released_ || source_.empty()) return false;
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<std::uint32_t>().swap(pixels_);
    released_ = true;
    return true;
}

void Texture::Decode() const {
    // Cleared before decoding, so a failure is not tried again at every read; only another Release
    // leads to a new attempt.
    released_ = false;
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    auto decoded = installedLoader ? installedLoader(source_, sourceMaxPixels_) : nullptr;
    // The size is already known to users of this texture, so a picture of another size is refused.
    if (decoded && decoded->width_ == width_ && decoded->height_ == height_) {
        pixels_ = std::move(decoded->pixels_);
        return;
    }
    // The file changed or went since it was first read: the picture stays, transparent.
    Debug::LogError("Cannot decode the image " + source_ + " again as the " + std::to_string(width_) + "x" +
                    std::to_string(height_) + " picture it was");
    pixels_.assign(count, 0);
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint32_t p = pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                     static_cast<std::size_t>(x)];
    return Color::FromBytes(static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
                            static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 24));
}

void Texture::SetPixel(int x, int y, const Color& color) {
    // Checked before Own(), so a write outside the picture leaves the texture releasable.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Own();
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        Pack(color);
}

void Texture::Fill(const Color& color) {
    Own();
    std::fill(pixels_.begin(), pixels_.end(), Pack(color));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::uint64_t maxPixels) {
    if (!installedLoader) {
        Debug::LogError("Cannot load the image " + path + ": no image loader is installed");
        return nullptr;
    }
    const std::uint64_t budget = std::min(maxPixels, kMaxPixels);
    auto texture = installedLoader(path, budget);
    if (texture) {
        // Decode passes these same two values to the loader again.
        texture->source_ = path;
        texture->sourceMaxPixels_ = budget;
    }
    return texture;
}

void Texture::SetLoader(Loader loader) { installedLoader = loader; }

}  // namespace engine
