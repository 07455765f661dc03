#pragma once
// A tab page, shown and hidden by its TabToggle.

#include "platform/canvas_group.h"
#include "platform/engine.h"

class TabBase : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> groupTab;

    virtual void OnInit();
    virtual void OnShowTab();
    virtual void OnHideTab();
};
