#pragma once
// Pictures and numbers read from pack files, with the checks every loader shares.

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/sprite.h"

// The member `name` of `object` as a whole number; throws ContentError when it is missing or
// not one.
int RequireInt(const nlohmann::json& object, const std::string& name, const std::string& file,
               const std::string& field);

// The picture at the pack path held in `object[name]`, as a sprite of its whole image.
std::shared_ptr<engine::Sprite> RequirePicture(const std::filesystem::path& packRoot, const nlohmann::json& object,
                                               const std::string& name, const std::string& file,
                                               const std::string& field);
// The pack file at `relative`, which must exist; `what` names it in messages ("the clip").
std::filesystem::path RequireFile(const std::filesystem::path& packRoot, const std::string& relative,
                                  const std::string& file, const std::string& field, const std::string& what);
