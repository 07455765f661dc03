#pragma once
// The story catalogue of the content pack:
//
//   { "dataList": [ { "index": 0, "gameMode": "abc_vantu",
//                     "coverImage": "pictures/cover_abc.png", "imgTitle": "pictures/title_abc.png",
//                     "videoTitle": ["A", "B"], "LexaboClips": ["clips/abc/A.mp4", "clips/abc/B.mp4"] } ] }
//
// Indices are distinct, every entry has at least one clip and at least as many titles as
// clips, and the catalogue holds at least `minimumEntries` entries (the rows the menu authors).

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/singleton/video_asset.h"
#include "scenes/content/pack_media.h"

// Throws ContentError naming the file and the field (the entry) for anything it cannot use.
std::shared_ptr<VideoAsset> LoadCatalogue(const std::filesystem::path& packRoot, const std::string& assetPath,
                                          std::size_t minimumEntries = 0);
// The catalogue already read from `assetPath`, its media decoded through `media`.
std::shared_ptr<VideoAsset> LoadCatalogue(const std::filesystem::path& packRoot, const nlohmann::json& root,
                                          const std::string& assetPath, std::size_t minimumEntries,
                                          PackMedia& media);
