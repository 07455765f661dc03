#pragma once
// Small helpers shared by the frame's tests.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"

namespace frame_test {

// Binary fractions keep the virtual clock exact.
constexpr float kStep = 1.0f / 64;
constexpr int kRate = 1024;

inline std::shared_ptr<engine::AudioClip> Tone(const std::string& name, float seconds) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    return engine::AudioClip::Create(name, std::vector<float>(frames, 0.5f), 1, kRate);
}

// An object whose component gets its fields before its creation call, as authored ones do.
template <class T, class Setup>
T* MakeWith(const std::string& name, Setup setup) {
    auto* object = engine::GameObject::Create(name);
    object->SetActive(false);
    T* component = object->AddComponent<T>();
    setup(*component);
    object->SetActive(true);
    return component;
}

}  // namespace frame_test
