/*
 * Computes four short mono clips from formulas and plays one for each press. OnEnable hooks Answer
 * into the event system, and Answer takes its clip from ClipFor. Each clip is built when first
 * asked for and then kept in a function static, so later presses share it.
 */
#include "frame/audio/press_feedback.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "frame/audio/audio_settings.h"
#include "platform/ui/event_system.h"

using namespace engine;

namespace {
constexpr int kRate = 22050;

// `seconds` of sound whose sample at time t is `wave(t)`.
template <class Wave>
std::shared_ptr<AudioClip> Synth(const char* name, float seconds, Wave wave) {
    // The count is cut to a whole number: 0.05 s gives 1102 samples.
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = wave(static_cast<float>(i) / kRate);
    return AudioClip::Create(name, std::move(samples), 1, kRate);
}

constexpr float kTau = 2 * std::numbers::pi_v<float>;

std::shared_ptr<AudioClip> Tap() {
    // The decay brings the tap to about 1% of its starting level by 0.05 s, so the cut at the end
    // is not heard as a click.
    static const auto clip =
        Synth("tap", 0.05f, [](float t) { return 0.35f * std::exp(-t * 90) * std::sin(kTau * 880 * t); });
    return clip;
}

std::shared_ptr<AudioClip> Pop() {
    static const auto clip = Synth("pop", 0.09f, [](float t) {
        // Because t also multiplies the bracket, the pitch climbs at twice the written slope, from
        // 420 Hz to about 888 Hz at 0.09 s.
        return 0.4f * std::exp(-t * 40) * std::sin(kTau * (420 + 2600 * t) * t);
    });
    return clip;
}

std::shared_ptr<AudioClip> Whoosh() {
    // A rising hiss: noise shaped by a swell, a little brighter as it goes.
    static const auto clip = [] {
        std::uint32_t state = 12345;
        float low = 0;
        return Synth("whoosh", 0.22f, [&state, &low](float t) {
            // Unsigned arithmetic wraps by design, and the fixed start value makes the same hiss
            // on every run.
            state = state * 1664525u + 1013904223u;
            // The top 24 bits become a value from -1 up to just under 1.
            const float noise = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
            // A low-pass filter whose factor grows from 0.08 to 0.30, letting more treble through.
            // It builds on the previous sample, so wave must be called in order.
            low += (noise - low) * (0.08f + t);
            return 0.3f * std::sin(std::numbers::pi_v<float> * t / 0.22f) * low;
        });
    }();
    return clip;
}

std::shared_ptr<AudioClip> Bump() {
    static const auto clip =
        Synth("bump", 0.12f, [](float t) { return 0.3f * std::exp(-t * 30) * std::sin(kTau * 150 * t); });
    return clip;
}
}  // namespace

std::shared_ptr<AudioClip> PressFeedback::ClipFor(const std::string& kind, bool interactable) {
    if (!interactable) return Bump();
    if (kind == "pop") return Pop();
    if (kind == "whoosh") return Whoosh();
    return Tap();
}

void PressFeedback::OnEnable() {
    if (auto* events = EventSystem::current()) {
        // The callback holds this, so OnDisable has to clear it before the component goes away.
        events->pressFeedback = [this](const Selectable& control, bool interactable) {
            Answer(control, interactable);
        };
    }
}

void PressFeedback::OnDisable() {
    if (auto* events = EventSystem::current()) events->pressFeedback = nullptr;
}

// The press sounds are button sounds, so the grown-ups' Sounds switch silences them too.
void PressFeedback::Answer(const Selectable& control, bool interactable) {
    if (!source || !AudioSettings::SoundsOn()) return;
    source->PlayOneShot(ClipFor(control.pressSound, interactable), volume);
}
