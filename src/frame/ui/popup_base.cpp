/*
 * Makes showing and hiding a popup an instant switch of its canvas group; initialising hides it
 * through the virtual OnHide, so an override runs then too.
 */
#include "frame/ui/popup_base.h"

#include <typeinfo>

#include "frame/utility/frame_work_utility.h"
#include "frame/utility/type_name.h"

void PopupBase::OnInit() { OnHide(); }

void PopupBase::OnShow() { FrameWorkUtility::SetActive(canvasGroup.get(), true, 0); }

void PopupBase::OnHide() { FrameWorkUtility::SetActive(canvasGroup.get(), false, 0); }

void PopupBase::OnRelease() {}

bool PopupBase::OnBack() { return false; }

std::string PopupBase::GetName() { return FullTypeName(typeid(*this)); }
