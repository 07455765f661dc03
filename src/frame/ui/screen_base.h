#pragma once
// A full-screen panel that the scene's UIManager shows and hides by its class.

#include <string>

#include "platform/canvas_group.h"
#include "platform/engine.h"
#include "platform/ui/animator.h"

class ScreenBase : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> cvGroup;
    // For deriving screens; the base leaves it alone.
    engine::Ref<engine::Animator> uiAnimator;
    bool isShowing = false;

    virtual void OnInit();
    virtual void OnShow();
    virtual void OnHide();
    virtual void OnRelease();
    // True claims the back key.
    virtual bool OnBack();
    virtual std::string GetName();
};
