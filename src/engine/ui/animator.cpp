/*
 * Runs a state machine that feeds the current state's driver with its normalized time. Update
 * takes at most one transition, advances the time, drives the state, and then follows `next` if a
 * state that does not loop has ended. The current state is kept by name and looked up again when
 * needed.
 */
#include "platform/ui/animator.h"

#include <cmath>
#include <exception>

#include "platform/console.h"
#include "platform/engine/time.h"
#include "platform/math.h"

namespace engine {

const AnimatorState* Animator::Find(std::string_view name) const {
    for (const AnimatorState& state : states) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

bool Animator::GetBool(const std::string& name) const {
    const auto found = bools_.find(name);
    return found != bools_.end() && found->second;
}

// With a duration of 2 and a time of 5, a looping state gives 0.5 and any other stays at 1.
float Animator::normalizedTime() const {
    const AnimatorState* state = Find(current_);
    if (!state || state->duration <= 0) return 0;
    const float t = time_ / state->duration;
    return state->loop ? t - std::floor(t) : Mathf::Clamp01(t);
}

void Animator::Play(std::string_view stateName) {
    const AnimatorState* state = Find(stateName);
    if (!state) {
        Debug::LogError("Animator on '" + name() + "': no state named '" + std::string(stateName) + "'.");
        return;
    }
    Enter(*state);
}

// Drives at time 0 straight away; entering the current state again restarts it.
void Animator::Enter(const AnimatorState& state) {
    current_ = state.name;
    time_ = 0;
    Drive();
}

void Animator::Drive() const {
    const AnimatorState* state = Find(current_);
    if (!state || !state->driver) return;
    try {
        state->driver(normalizedTime());
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

bool Animator::Applies(const AnimatorTransition& transition) const {
    if (transition.from != current_ && transition.from != AnimatorTransition::kAny) return false;
    // From "Any" back into the state it is in would restart it every frame.
    if (transition.from == AnimatorTransition::kAny && transition.to == current_ &&
        transition.when == AnimatorTransition::When::BoolEquals) {
        return false;
    }
    // Only looks at the trigger; Update erases it once the transition is really taken.
    if (transition.when == AnimatorTransition::When::Trigger) return triggers_.contains(transition.parameter);
    return GetBool(transition.parameter) == transition.value;
}

void Animator::OnEnable() {
    for (const AnimatorTransition& transition : transitions) {
        for (const std::string* end : {&transition.from, &transition.to}) {
            if (*end != AnimatorTransition::kAny && !Find(*end)) {
                Debug::LogError("Animator on '" + name() + "': a transition names the unknown state '" +
                                *end + "'.");
            }
        }
    }
    // Enabling again keeps the state and the time it had reached.
    if (!current_.empty() && Find(current_)) return;
    if (!defaultState.empty()) {
        Play(defaultState);
    } else if (!states.empty()) {
        Enter(states.front());
    }
}

void Animator::Update() {
    // List order is priority, as the first transition that applies and has a known target wins.
    // Triggers of the others stay set for later frames.
    for (const AnimatorTransition& transition : transitions) {
        if (!Applies(transition)) continue;
        const AnimatorState* target = Find(transition.to);
        if (!target) continue;
        if (transition.when == AnimatorTransition::When::Trigger) triggers_.erase(transition.parameter);
        Enter(*target);
        break;
    }
    const AnimatorState* state = Find(current_);
    if (!state) return;
    // A state entered just above gets this frame's time as well, so its driver runs twice in the
    // frame.
    time_ += Time::deltaTime() * speed;
    Drive();
    // Time beyond the end is dropped, since Enter resets it to 0.
    if (state->duration > 0 && !state->loop && time_ >= state->duration && !state->next.empty()) {
        if (const AnimatorState* next = Find(state->next)) {
            Enter(*next);
        } else {
            Debug::LogError("Animator on '" + name() + "': state '" + state->name +
                            "' goes on to the unknown state '" + state->next + "'.");
            // Without a current state the error is not logged again every frame.
            current_.clear();
        }
    }
}

}  // namespace engine
