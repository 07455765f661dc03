#pragma once
// The audio table of the content pack:
//
//   { "audioDataSet": [ { "audioType": "Click", "audioClip": "sounds/click.wav" } ] }
//
// audioType names an AudioType member; audioClip is a sound file of the pack.

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/audio/audio_asset.h"
#include "scenes/content/pack_media.h"

// Throws ContentError naming the file and the field for anything it cannot use.
std::shared_ptr<AudioAsset> LoadAudioAsset(const std::filesystem::path& packRoot,
                                           const std::string& assetPath);
// The table already read from `assetPath`, its sounds decoded through `media`.
std::shared_ptr<AudioAsset> LoadAudioAsset(const std::filesystem::path& packRoot, const nlohmann::json& root,
                                           const std::string& assetPath, PackMedia& media);
