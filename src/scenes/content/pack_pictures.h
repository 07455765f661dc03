#pragma once
// Pictures and numbers read from pack files, with the checks every loader shares.

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/sprite.h"
#include "scenes/content/pack_media.h"

// The member `name` of `object` as a whole number from -1,000,000 to 1,000,000; throws
// ContentError when it is missing, not one, or out of that range.
int RequireInt(const nlohmann::json& object, const std::string& name, const std::string& file,
               const std::string& field);

// The picture at the pack path held in `object[name]`, as a sprite of its whole image, decoded
// through `media` (once per file).
std::shared_ptr<engine::Sprite> RequirePicture(const std::filesystem::path& packRoot,
                                               const nlohmann::json& object, const std::string& name,
                                               const std::string& file, const std::string& field,
                                               PackMedia& media);
std::shared_ptr<engine::Sprite> RequirePicture(const std::filesystem::path& packRoot,
                                               const nlohmann::json& object, const std::string& name,
                                               const std::string& file, const std::string& field);
// The regular pack file at `relative` (see RequirePackFile); `what` names it in messages ("the clip").
std::filesystem::path RequireFile(const std::filesystem::path& packRoot, const std::string& relative,
                                  const std::string& file, const std::string& field, const std::string& what);
