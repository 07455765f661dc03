#include "scenes/content/pack_media.h"

namespace {
template <class Asset>
std::shared_ptr<Asset> Decoded(std::map<std::filesystem::path, std::shared_ptr<Asset>>& decoded,
                               const std::filesystem::path& path) {
    const auto found = decoded.find(path);
    if (found != decoded.end()) return found->second;
    auto asset = Asset::Load(path.string());
    decoded.emplace(path, asset);
    return asset;
}
}  // namespace

std::shared_ptr<engine::Texture> PackMedia::Picture(const std::filesystem::path& path) {
    return Decoded(pictures_, path);
}
std::shared_ptr<engine::AudioClip> PackMedia::Sound(const std::filesystem::path& path) {
    return Decoded(sounds_, path);
}
std::shared_ptr<engine::VideoClip> PackMedia::Clip(const std::filesystem::path& path) {
    return Decoded(clips_, path);
}
