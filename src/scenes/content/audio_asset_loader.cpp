/*
 * Turns the pack's JSON sound table into an `AudioAsset`, keeping the order of the file. The short
 * overload reads the JSON and hands it on with a `PackMedia` of its own; the long one takes the
 * caller's. The first bad record throws, so a partly filled asset is never returned, while an
 * empty list gives an empty asset.
 */
#include "scenes/content/audio_asset_loader.h"

#include "frame/utility/enum_names.h"
#include "scenes/content/content_error.h"
#include "scenes/content/content_limits.h"
#include "scenes/content/json_file.h"
#include "scenes/content/pack_path.h"

std::shared_ptr<AudioAsset> LoadAudioAsset(const std::filesystem::path& packRoot,
                                           const std::string& assetPath) {
    PackMedia media;
    return LoadAudioAsset(packRoot, ReadJsonFile(packRoot, assetPath), assetPath, media);
}

std::shared_ptr<AudioAsset> LoadAudioAsset(const std::filesystem::path& packRoot, const nlohmann::json& root,
                                           const std::string& assetPath, PackMedia& media) {
    RequireObject(root, assetPath, "");
    const auto& records = RequireArray(root, "audioDataSet", assetPath, "audioDataSet");
    // Checked before the loop, so an over-long table is refused before a sound is decoded.
    RequireAtMost(records, PackLimits::kSounds, assetPath, "audioDataSet");
    auto asset = std::make_shared<AudioAsset>();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string field = "audioDataSet[" + std::to_string(i) + "]";
        const auto& record = RequireObject(records[i], assetPath, field);
        const auto type =
            RequireEnum<AudioType>(record, "audioType", assetPath, field + ".audioType", "an AudioType");
        const std::string clipPath = RequireString(record, "audioClip", assetPath, field + ".audioClip");
        const auto file = RequirePackFile(packRoot, clipPath, assetPath, field + ".audioClip", "the sound");
        auto clip = media.Sound(file);
        if (!clip)
            throw ContentError(assetPath, field + ".audioClip",
                               "the sound \"" + clipPath + "\" cannot be read");
        // Types are not checked for repeats: two records with the same `audioType` are both kept.
        asset->audioDataSet.push_back({type, std::move(clip)});
    }
    return asset;
}
