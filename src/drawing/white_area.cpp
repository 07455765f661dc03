/*
 * Shares one animator through a static reference: an Awake that finds it empty fills it, and Show
 * and Hide do nothing without one.
 */
#include "drawing/white_area.h"

namespace Quillon::Pictura::Logic {

void WhiteArea::Awake() {
    if (!WhiteAreaAnimator) WhiteAreaAnimator = GetComponent<engine::Animator>();
}

void WhiteArea::Show() {
    if (WhiteAreaAnimator) WhiteAreaAnimator->SetTrigger("Running");
}

void WhiteArea::Hide() {
    if (WhiteAreaAnimator) WhiteAreaAnimator->SetBool("Running", false);
}

namespace {
const engine::StaticReset whiteAreaStatics = engine::ResetToInitial(WhiteArea::WhiteAreaAnimator);
}  // namespace

}  // namespace Quillon::Pictura::Logic
