#pragma once
// A small state machine for authored UI animation: named states, each optionally timed and
// followed by a next state, and transitions on bool parameters or triggers. A state may drive
// something (a scale, a position) from its normalised time.
//
// Each frame, after the updates: the first transition that applies (from the current state, or
// from "Any") moves to its target state, consuming its trigger; then the state's time advances and
// its driver runs; a timed state that has run its course moves to its next state.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace engine {

struct AnimatorState {
    std::string name;
    float duration = 0;  // seconds; 0 never ends by itself
    bool loop = false;   // a timed state that starts over instead of ending
    std::string next;    // where a timed state goes when it ends; empty stays
    std::function<void(float normalizedTime)> driver;
};

struct AnimatorTransition {
    static constexpr std::string_view kAny = "Any";
    enum class When { BoolEquals, Trigger };

    std::string from;  // a state name or "Any"
    std::string to;
    When when = When::Trigger;
    std::string parameter;
    bool value = true;  // for BoolEquals
};

class Animator : public Component {
public:
    static constexpr int ExecutionOrder = 100;

    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    // The state entered on enable; the first state when empty.
    std::string defaultState;
    float speed = 1;

    // Enters a state from its start; an unknown name logs an error and changes nothing.
    void Play(std::string_view stateName);
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }

    const std::string& currentStateName() const { return current_; }
    bool IsInState(std::string_view name) const { return current_ == name; }
    // Time in the current state over its duration (0 for untimed states).
    float normalizedTime() const;

    void OnEnable() override;
    void Update() override;

private:
    const AnimatorState* Find(std::string_view name) const;
    bool Applies(const AnimatorTransition& transition) const;
    void Enter(const AnimatorState& state);
    void Drive() const;

    std::map<std::string, bool, std::less<>> bools_;
    std::set<std::string, std::less<>> triggers_;
    std::string current_;
    float time_ = 0;
};

}  // namespace engine
