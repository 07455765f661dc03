#pragma once
// The pool templates of the content pack:
//
//   { "poolDataList": [ { "poolType": "SmokeFx", "template": "SmokeFx" } ] }
//
// poolType names a PoolType member; template names one of the templates the scene has built,
// which the caller looks up.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "frame/pool/pool_asset.h"

using TemplateLookup = std::function<engine::Transform*(const std::string& name)>;

// Throws ContentError naming the file and the field for anything it cannot use, including a
// template name the lookup does not know.
std::shared_ptr<PoolAsset> LoadPoolAsset(const std::filesystem::path& packRoot, const std::string& assetPath,
                                         const TemplateLookup& findTemplate);
