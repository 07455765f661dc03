#include "engine/tween/tween_runner.h"

namespace engine {

TweenRunner::TweenRunner(World& world) : world_(world) {
    world.AddSystem(FramePhase::AfterUpdate, [this] { Advance(); });
}

Tween TweenRunner::Add(std::unique_ptr<detail::TweenDriver> driver, Object* target, float duration) {
    auto state = std::make_shared<detail::TweenState>();
    state->driver = std::move(driver);
    state->target = target;
    state->bound = target != nullptr;
    state->duration = duration;
    state->createdFrame = world_.clock().frameCount;
    tweens_.push_back(state);
    return Tween(std::move(state));
}

void TweenRunner::Advance() {
    const World::Clock& clock = world_.clock();
    // By index over a copy of each entry: callbacks may add tweens, which reallocates the list.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenState> state = tweens_[i];
        // Made during this frame (in an update or a callback): it starts on the next one.
        if (state->createdFrame >= clock.frameCount) continue;
        detail::Step(*state, state->ignoreTimeScale ? clock.unscaledDelta : clock.delta);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<detail::TweenState>& state) {
        if (!state->done) return false;
        // Handles may outlive the tween; what it captured should not.
        state->driver.reset();
        state->onComplete = nullptr;
        return true;
    });
}

int TweenRunner::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    // Tweens that completion callbacks start meanwhile are new and stay.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenState> state = tweens_[i];
        if (!state->active() || state->target.object() != target) continue;
        ++killed;
        if (complete) {
            detail::Complete(*state);
        } else {
            state->done = true;
        }
    }
    return killed;
}

int TweenRunner::KillAll() {
    int killed = 0;
    for (const auto& state : tweens_) {
        if (state->active()) ++killed;
        state->done = true;
    }
    return killed;
}

}  // namespace engine
