/*
 * Spaces transforms evenly around the origin in x and z, keeping each one's height.
 */
#include "frame/utility/spawn_in_circle.h"

#include <cmath>

void SpawnInCircle::Spawn() {
    const std::size_t n = tfList.size();
    for (std::size_t i = 0; i < n; ++i) {
        engine::Transform* item = tfList[i].get();
        if (!item) continue;
        // Empty entries count in n and leave gaps; of four, index 1 sits at 90 degrees.
        const float angle = 2 * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        const engine::Vector3 at = item->position();
        item->SetPosition({std::cos(angle) * radius, at.y, std::sin(angle) * radius});
    }
}
