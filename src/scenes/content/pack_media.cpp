/*
 * Loads pack media through maps keyed by path, so a repeated path returns the shared object from
 * the first load. Pictures take their own route because each new one also lowers the pixel budget.
 */
#include "scenes/content/pack_media.h"

#include <algorithm>

namespace {
template <class Asset>
std::shared_ptr<Asset> Decoded(std::map<std::filesystem::path, std::shared_ptr<Asset>>& decoded,
                               const std::filesystem::path& path) {
    const auto found = decoded.find(path);
    if (found != decoded.end()) return found->second;
    auto asset = Asset::Load(path.string());
    // A null result is kept too, so a file that fails is not tried again.
    decoded.emplace(path, asset);
    return asset;
}
}  // namespace

std::shared_ptr<engine::Texture> PackMedia::Picture(const std::filesystem::path& path) {
    const auto found = pictures_.find(path);
    if (found != pictures_.end()) return found->second;
    auto texture = engine::Texture::Load(path.string(), pixelsLeft_);
    // Only a decoded picture is charged; min stops the unsigned count at 0 rather than letting it
    // wrap.
    if (texture) {
        pixelsLeft_ -= std::min(pixelsLeft_, static_cast<std::uint64_t>(texture->width()) *
                                                 static_cast<std::uint64_t>(texture->height()));
    }
    pictures_.emplace(path, texture);
    return texture;
}
std::shared_ptr<engine::AudioClip> PackMedia::Sound(const std::filesystem::path& path) {
    return Decoded(sounds_, path);
}
std::shared_ptr<engine::VideoClip> PackMedia::Clip(const std::filesystem::path& path) {
    return Decoded(clips_, path);
}
