#pragma once
// The app's static members outlive any one World. Each registers how it starts over, and every
// World runs those resets when it starts, so a second world in one process starts as clean as the
// first. Register beside the static's definition (its class's .cpp), at static-initialisation
// time, so the value captured is the one the static starts with:
//
//   const engine::StaticReset gameManagerStatics =
//       engine::ResetToInitial(GameManager::Instance, GameManager::interactable);

#include <functional>
#include <tuple>

namespace engine {

// A registration: construct one and its reset runs at the start of every World.
class StaticReset {
public:
    explicit StaticReset(std::function<void()> reset);
    StaticReset(const StaticReset&) = delete;
    StaticReset& operator=(const StaticReset&) = delete;
};

// Puts each static back to the value it holds now (at static initialisation: its initial value).
template <class... T>
StaticReset ResetToInitial(T&... statics) {
    return StaticReset([&statics..., initial = std::make_tuple(statics...)] {
        std::apply([&](const auto&... values) { ((statics = values), ...); }, initial);
    });
}

}  // namespace engine
