#pragma once
// How a tool or content button shows that it is selected: its animator's "RunScale" state grows
// it a little, lights its backdrop and shows its "Selected" mark. The look reads the animator,
// so the selection code only ever sets the parameter.

#include "platform/engine.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"

class SelectionLook : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> backdrop;   // may be empty
    engine::Ref<engine::GameObject> mark;  // may be empty
    engine::Color backdropNormal{1, 1, 1, 0.35f};
    engine::Color backdropSelected{1, 0.85f, 0.2f, 1};
    float selectedScale = 1.18f;

    void Update() override;

    // The animator's two states, switched by "RunScale".
    static void AddRunScaleStates(engine::Animator& animator);

private:
    bool shown_ = false;
    bool known_ = false;
};
