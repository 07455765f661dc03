/*
 * Finds templates by linear search; a matching record with an empty template yields null without
 * an error.
 */
#include "frame/pool/pool_asset.h"

engine::Transform* PoolAsset::GetPoolElement(PoolType poolType) const {
    for (const auto& data : poolDataList) {
        if (data.poolType == poolType) return data.template_.get();
    }
    engine::Debug::LogError("The template of PoolType " + EnumName(poolType) + " is missing");
    return nullptr;
}
