/*
 * Switches a screen's canvas group without a fade and records the state in isShowing, so an
 * override of OnShow or OnHide must call the base to keep the flag right.
 */
#include "frame/ui/screen_base.h"

#include <typeinfo>

#include "frame/utility/frame_work_utility.h"
#include "frame/utility/type_name.h"

void ScreenBase::OnInit() { OnHide(); }

void ScreenBase::OnShow() {
    FrameWorkUtility::SetActive(cvGroup.get(), true, 0);
    isShowing = true;
}

void ScreenBase::OnHide() {
    FrameWorkUtility::SetActive(cvGroup.get(), false, 0);
    isShowing = false;
}

void ScreenBase::OnRelease() {}

bool ScreenBase::OnBack() { return false; }

std::string ScreenBase::GetName() { return FullTypeName(typeid(*this)); }
