#pragma once
// The authored templates per PoolType.

#include <vector>

#include "frame/pool/pool_type.h"
#include "platform/engine.h"

class PoolAsset {
public:
    struct PoolData {
        PoolType poolType = PoolType::Piece;
        // `template` is a keyword here, hence the underscore.
        engine::Ref<engine::Transform> template_;
    };

    std::vector<PoolData> poolDataList;

    // The template of the first record of that type; null, with an error, when there is none.
    engine::Transform* GetPoolElement(PoolType poolType) const;
};
