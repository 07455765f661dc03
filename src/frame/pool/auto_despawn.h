#pragma once
// Goes back to its pool a fixed time after each time it is enabled.

#include "frame/pool/pool_element.h"

class AutoDespawn : public PoolElement {
public:
    float timeLife = 0.2f;

    void OnEnable() override;
};
