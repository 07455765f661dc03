/*
 * Builds the PoolAsset from its JSON file, pairing each PoolType with the Transform the caller's
 * lookup returns. The lookup runs during the load, so the scene's templates must be built before
 * this is called. The first record that fails ends the load, and no asset is returned.
 */
#include "scenes/content/pool_asset_loader.h"

#include "frame/utility/enum_names.h"
#include "scenes/content/content_error.h"
#include "scenes/content/content_limits.h"
#include "scenes/content/json_file.h"

std::shared_ptr<PoolAsset> LoadPoolAsset(const std::filesystem::path& packRoot, const std::string& assetPath,
                                         const TemplateLookup& findTemplate) {
    const nlohmann::json root = ReadJsonFile(packRoot, assetPath);
    RequireObject(root, assetPath, "");
    const auto& records = RequireArray(root, "poolDataList", assetPath, "poolDataList");
    RequireAtMost(records, PackLimits::kPoolTemplates, assetPath, "poolDataList");
    auto asset = std::make_shared<PoolAsset>();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string field = "poolDataList[" + std::to_string(i) + "]";
        const auto& record = RequireObject(records[i], assetPath, field);
        const auto type =
            RequireEnum<PoolType>(record, "poolType", assetPath, field + ".poolType", "a PoolType");
        const std::string templateName = RequireString(record, "template", assetPath, field + ".template");
        // Calling an empty std::function throws bad_function_call, so no lookup is treated as an
        // unknown name and ends in a ContentError that names the field.
        engine::Transform* templ = findTemplate ? findTemplate(templateName) : nullptr;
        if (!templ)
            throw ContentError(assetPath, field + ".template",
                               "no template is named \"" + templateName + "\"");
        PoolAsset::PoolData data;
        data.poolType = type;
        data.template_ = templ;
        asset->poolDataList.push_back(std::move(data));
    }
    return asset;
}
