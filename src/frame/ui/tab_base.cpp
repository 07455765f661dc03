/*
 * Shows and hides a tab page at once through its canvas group.
 */
#include "frame/ui/tab_base.h"

#include "frame/utility/frame_work_utility.h"

void TabBase::OnInit() {}

void TabBase::OnShowTab() { FrameWorkUtility::SetActive(groupTab.get(), true, 0); }

void TabBase::OnHideTab() { FrameWorkUtility::SetActive(groupTab.get(), false, 0); }
