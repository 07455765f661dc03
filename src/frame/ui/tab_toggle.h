#pragma once
// Switches its tab page with a toggle: on shows the page, off hides it.

#include "frame/ui/tab_base.h"
#include "platform/engine.h"
#include "platform/ui/toggle.h"

class TabToggle : public engine::Component {
public:
    engine::Ref<engine::Toggle> togTab;
    engine::Ref<TabBase> tab;

    virtual void OnInit();
    virtual void OnShowToggleTab();
    virtual void OnHideToggleTab();
    virtual void SetTab(TabBase* newTab);
    virtual void SetToggle(bool isOn);
};
