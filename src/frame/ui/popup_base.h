#pragma once
// A dialog panel that the scene's UIManager shows and hides by its class.

#include <string>

#include "platform/canvas_group.h"
#include "platform/engine.h"
#include "platform/ui/animator.h"

class PopupBase : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // For deriving popups; the base leaves it alone.
    engine::Ref<engine::Animator> uiAnimator;

    virtual void OnInit();
    virtual void OnShow();
    virtual void OnHide();
    virtual void OnRelease();
    // True claims the back key.
    virtual bool OnBack();
    virtual std::string GetName();
};
