#pragma once
// Lays its transforms out on a circle in the x-z plane.

#include <vector>

#include "platform/engine.h"

class SpawnInCircle : public engine::Component {
public:
    float radius = 1;
    std::vector<engine::Ref<engine::Transform>> tfList;

    void Spawn();
};
