#pragma once
// A yes/no dialog with a dimming white area behind it.

#include "platform/engine.h"
#include "platform/ui/animator.h"

namespace Quillon::Pictura::Logic {

class ConfirmDialog : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> content;
    bool visible = false;
    engine::Ref<engine::Animator> whiteAreaAnimator;

    void Start() override;
    void Show();
    void Hide();
};

}  // namespace Quillon::Pictura::Logic
