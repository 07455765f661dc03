#pragma once
// The pictures, sounds and clips of one pack load, each decoded once however often the pack
// names it (a pack naming one song a thousand times must not decode it a thousand times).

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/audio.h"
#include "platform/render/texture.h"
#include "platform/video.h"

class PackMedia {
public:
    explicit PackMedia(std::uint64_t pixelBudget = engine::Texture::kPackPixelBudget)
        : pixelsLeft_(pixelBudget) {}

    // The decoded file at a resolved pack path; null when it cannot be decoded. Pictures share
    // one budget of pixels for the pack (Texture::kPackPixelBudget): one beyond what is left is
    // refused from its header, before decoding.
    std::shared_ptr<engine::Texture> Picture(const std::filesystem::path& path);
    std::shared_ptr<engine::AudioClip> Sound(const std::filesystem::path& path);
    std::shared_ptr<engine::VideoClip> Clip(const std::filesystem::path& path);

private:
    std::uint64_t pixelsLeft_;
    std::map<std::filesystem::path, std::shared_ptr<engine::Texture>> pictures_;
    std::map<std::filesystem::path, std::shared_ptr<engine::AudioClip>> sounds_;
    std::map<std::filesystem::path, std::shared_ptr<engine::VideoClip>> clips_;
};
