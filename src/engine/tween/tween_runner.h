#pragma once
// The world's tweens, advanced once a frame after the updates.

#include <memory>
#include <vector>

#include "engine/tween/tween_state.h"
#include "engine/world.h"

namespace engine {

class TweenRunner {
public:
    explicit TweenRunner(World& world);
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Starts running `driver` on the next frame; a null `target` leaves the tween unbound.
    Tween Add(std::unique_ptr<detail::TweenDriver> driver, Object* target, float duration);
    int Kill(const Object* target, bool complete);
    int KillAll();

private:
    void Advance();

    World& world_;
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

}  // namespace engine
