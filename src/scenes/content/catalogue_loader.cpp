/*
 * Builds the story catalogue from JSON, decoding covers, titles, clips and row pictures as it
 * goes. `LoadCatalogue` checks the list as a whole, and `LoadEntry` turns one record into a
 * `VideoData`. Decoding goes through one `PackMedia` passed down from the caller, or made by the
 * shorter overload. Any failure throws a `ContentError`, so the caller gets a complete catalogue
 * or none.
 */
#include "scenes/content/catalogue_loader.h"

#include <set>

#include "frame/utility/enum_names.h"
#include "scenes/content/content_error.h"
#include "scenes/content/content_limits.h"
#include "scenes/content/json_file.h"
#include "scenes/content/pack_pictures.h"

namespace {
// `field` is the record's path, such as "dataList[2]"; member names are appended to it, so an
// error can read "dataList[2].LexaboClips[0]".
std::shared_ptr<VideoData> LoadEntry(const std::filesystem::path& packRoot, const nlohmann::json& record,
                                     const std::string& file, const std::string& field, PackMedia& media) {
    RequireObject(record, file, field);
    auto data = std::make_shared<VideoData>();
    data->index = RequireInt(record, "index", file, field + ".index");
    data->gameMode =
        RequireEnum<GameMode>(record, "gameMode", file, field + ".gameMode", "abc_vantu or words");
    // Only a missing name is accepted; one that is present but not a string still throws.
    if (record.contains("name")) data->name = RequireString(record, "name", file, field + ".name");
    data->coverImage = RequirePicture(packRoot, record, "coverImage", file, field + ".coverImage", media);
    data->imgTitle = RequirePicture(packRoot, record, "imgTitle", file, field + ".imgTitle", media);

    const auto& titles = RequireArray(record, "videoTitle", file, field + ".videoTitle");
    // Titles need their own limit because the later comparison with the clips only sets a lower
    // bound: three titles for two clips pass, one title for two clips throws.
    RequireAtMost(titles, PackLimits::kClipsPerEntry, file, field + ".videoTitle");
    for (std::size_t i = 0; i < titles.size(); ++i) {
        data->videoTitle.push_back(
            RequireStringItem(titles[i], file, field + ".videoTitle[" + std::to_string(i) + "]"));
    }
    const auto& clips = RequireArray(record, "LexaboClips", file, field + ".LexaboClips");
    RequireAtMost(clips, PackLimits::kClipsPerEntry, file, field + ".LexaboClips");
    if (clips.empty()) throw ContentError(file, field + ".LexaboClips", "the entry has no clips");
    // The player and the level list show title i for clip i.
    if (titles.size() < clips.size()) {
        throw ContentError(
            file, field + ".videoTitle",
            std::to_string(titles.size()) + " titles for " + std::to_string(clips.size()) + " clips");
    }
    // The clips keep their order in the file, since titles and row pictures are matched to them by
    // position.
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const std::string at = field + ".LexaboClips[" + std::to_string(i) + "]";
        const std::string relative = RequireStringItem(clips[i], file, at);
        const auto path = RequireFile(packRoot, relative, file, at, "the clip");
        auto clip = media.Clip(path);
        // A null clip must stop here: skipping it would shift the later clips against their
        // titles.
        if (!clip) throw ContentError(file, at, "the clip \"" + relative + "\" is not a readable video");
        data->LexaboClips.push_back(std::move(clip));
    }
    // Optional: a picture per clip for the level list's rows.
    if (record.contains("videoPictures")) {
        const auto& pictures = RequireArray(record, "videoPictures", file, field + ".videoPictures");
        // Unlike titles, pictures must match the clips exactly, which also holds them to the clip
        // limit. As there is at least one clip by now, an empty list throws; an entry without
        // pictures has to leave the member out.
        if (pictures.size() != clips.size()) {
            throw ContentError(
                file, field + ".videoPictures",
                std::to_string(pictures.size()) + " pictures for " + std::to_string(clips.size()) + " clips");
        }
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const std::string at = field + ".videoPictures[" + std::to_string(i) + "]";
            const std::string relative = RequireStringItem(pictures[i], file, at);
            const auto path = RequireFile(packRoot, relative, file, at, "the picture");
            auto texture = media.Picture(path);
            if (!texture) throw ContentError(file, at, "the picture \"" + relative + "\" cannot be read");
            // The sprite is named after the file without folder or extension: "pictures/abc/A.png"
            // gives "A".
            data->videoPictures.push_back(
                engine::Sprite::Create(texture, 100, std::filesystem::path(relative).stem().string()));
        }
    }
    return data;
}
}  // namespace

std::shared_ptr<VideoAsset> LoadCatalogue(const std::filesystem::path& packRoot, const std::string& assetPath,
                                          std::size_t minimumEntries) {
    PackMedia media;
    return LoadCatalogue(packRoot, ReadJsonFile(packRoot, assetPath), assetPath, minimumEntries, media);
}

std::shared_ptr<VideoAsset> LoadCatalogue(const std::filesystem::path& packRoot, const nlohmann::json& root,
                                          const std::string& assetPath, std::size_t minimumEntries,
                                          PackMedia& media) {
    RequireObject(root, assetPath, "");
    const auto& records = RequireArray(root, "dataList", assetPath, "dataList");
    // Comes before the loop because each entry decodes its media; an oversized list is refused
    // before that work starts.
    RequireAtMost(records, PackLimits::kCatalogueEntries, assetPath, "dataList");
    auto asset = std::make_shared<VideoAsset>();
    std::set<int> seen;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string field = "dataList[" + std::to_string(i) + "]";
        auto entry = LoadEntry(packRoot, records[i], assetPath, field, media);
        // `insert` reports false for an index already in the set, so with indices 0, 1, 0 the
        // error names "dataList[2].index". Gaps and any order are accepted, and `dataList` keeps
        // the file's order rather than sorting by index.
        if (!seen.insert(entry->index).second) {
            throw ContentError(assetPath, field + ".index",
                               "index " + std::to_string(entry->index) + " is used by an earlier entry");
        }
        asset->dataList.push_back(std::move(entry));
    }
    // A minimum of 0 turns this check off, and an empty catalogue is then returned as it is.
    if (asset->dataList.size() < minimumEntries) {
        throw ContentError(assetPath, "dataList",
                           std::to_string(asset->dataList.size()) + " entries for the menu's " +
                               std::to_string(minimumEntries) + " list rows");
    }
    return asset;
}
