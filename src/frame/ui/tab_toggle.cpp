/*
 * Forwards each value change of a toggle to the tab page held at that moment.
 */
#include "frame/ui/tab_toggle.h"

void TabToggle::OnInit() {
    if (!togTab) return;
    // The toggle may outlive this component, so the listener holds it weakly.
    togTab->onValueChanged.AddListener([self = engine::Ref<TabToggle>(this)](bool isOn) {
        if (!self) return;
        if (isOn) {
            self->OnShowToggleTab();
        } else {
            self->OnHideToggleTab();
        }
    });
}

void TabToggle::OnShowToggleTab() {
    if (tab) tab->OnShowTab();
}

void TabToggle::OnHideToggleTab() {
    if (tab) tab->OnHideTab();
}

// Swaps the reference only: neither page is shown or hidden until the toggle next changes.
void TabToggle::SetTab(TabBase* newTab) { tab = newTab; }

void TabToggle::SetToggle(bool isOn) {
    if (togTab) togTab->SetIsOn(isOn);
}
