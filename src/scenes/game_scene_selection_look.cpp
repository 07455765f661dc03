/*
 * Turns the animator's current state into a button's scale, backdrop colour and mark.
 * AddRunScaleStates sets up the two states driven by the RunScale bool, and Update polls which of
 * them the animator is in.
 */
#include "scenes/game_scene_selection_look.h"

using namespace engine;

void SelectionLook::AddRunScaleStates(Animator& animator) {
    animator.states = {AnimatorState{"Normal", 0, false, {}, {}},
                       AnimatorState{"Selected", 0, false, {}, {}}};
    animator.defaultState = "Normal";
    animator.transitions = {
        AnimatorTransition{std::string(AnimatorTransition::kAny), "Selected",
                           AnimatorTransition::When::BoolEquals, "RunScale", true},
        AnimatorTransition{std::string(AnimatorTransition::kAny), "Normal",
                           AnimatorTransition::When::BoolEquals, "RunScale", false},
    };
}

void SelectionLook::Update() {
    const bool selected = animator && animator->IsInState("Selected");
    // known_ is false until the first pass, so the normal look is applied once even though shown_
    // already starts as false.
    if (known_ && selected == shown_) return;
    known_ = true;
    shown_ = selected;
    const float scale = selected ? selectedScale : 1;
    transform()->SetLocalScale({scale, scale, 1});
    if (backdrop) backdrop->color = selected ? backdropSelected : backdropNormal;
    if (mark) mark->SetActive(selected);
}
