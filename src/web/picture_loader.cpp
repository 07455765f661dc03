/*
 * Installs the function that turns a picture file into a texture. LoadPicture checks the size in
 * the file's header, decodes the pixels, then copies them row by row into a new texture. Each
 * failure is logged with its path and gives a null pointer.
 */
#include "web/picture_loader.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO_WRITE
// A system header: its own warnings stay its own.
#include <stb/stb_image.h>

#include "platform/console.h"
#include "platform/render/texture.h"

namespace web {

namespace {
std::shared_ptr<engine::Texture> LoadPicture(const std::string& path, std::uint64_t maxPixels) {
    int width = 0, height = 0, channels = 0;
    // Reads only the header, so an oversized picture is refused before memory is taken for its
    // pixels.
    if (!stbi_info(path.c_str(), &width, &height, &channels)) {
        engine::Debug::LogError("Cannot load the image " + path + ": " + stbi_failure_reason());
        return nullptr;
    }
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width <= 0 || height <= 0 || width > engine::Texture::kMaxSide ||
        height > engine::Texture::kMaxSide) {
        engine::Debug::LogError("Cannot load the image " + path + ": " + size + " is larger than " +
                                std::to_string(engine::Texture::kMaxSide) + " pixels a side");
        return nullptr;
    }
    // Widened before multiplying, so the product cannot overflow an int. A picture with exactly
    // maxPixels still loads.
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > maxPixels) {
        engine::Debug::LogError("Cannot load the image " + path + ": " + size + " is more than the " +
                                std::to_string(maxPixels) + " pixels left to load");
        return nullptr;
    }
    // The 4 asks for RGBA whatever the file holds, which is why a row below is width * 4 bytes;
    // `channels` still reports the file's own count.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &width, &height, &channels, 4),
                                                     stbi_image_free);
    if (!pixels) {
        engine::Debug::LogError("Cannot load the image " + path + ": " + stbi_failure_reason());
        return nullptr;
    }
    auto texture =
        std::make_shared<engine::Texture>(width, height, std::filesystem::path(path).stem().string());
    auto& texels = texture->mutablePixels();
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Files store rows top-down; textures keep row 0 at the bottom.
    for (int y = 0; y < height; ++y) {
        // With a height of 3, file row 0 goes to texture row 2 and file row 2 to row 0. The target
        // offset counts whole texels, the source offset bytes.
        std::memcpy(texels.data() + static_cast<std::ptrdiff_t>(height - 1 - y) * width,
                    pixels.get() + static_cast<std::size_t>(y) * row, row);
    }
    texture->Apply();
    return texture;
}
}  // namespace

void InstallPictureLoader() { engine::Texture::SetLoader(&LoadPicture); }

}  // namespace web
