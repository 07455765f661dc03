#pragma once
// The white flash area: drives its animator's "Running" parameter.

#include "platform/engine.h"
#include "platform/ui/animator.h"

namespace Quillon::Pictura::Logic {

class WhiteArea : public engine::Component {
public:
    static inline engine::Ref<engine::Animator> WhiteAreaAnimator;

    void Awake() override;
    static void Show();
    static void Hide();
};

}  // namespace Quillon::Pictura::Logic
