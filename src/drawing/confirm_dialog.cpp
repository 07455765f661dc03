/*
 * Shows and hides the dialog by switching its content and driving the white area's animator,
 * skipping whichever is not set.
 */
#include "drawing/confirm_dialog.h"

namespace Quillon::Pictura::Logic {

void ConfirmDialog::Start() {
    // An animator assigned beforehand is kept; the search by name serves only when there is none.
    if (whiteAreaAnimator) return;
    if (auto* whiteArea = engine::GameObject::Find("whiteArea"))
        whiteAreaAnimator = whiteArea->GetComponent<engine::Animator>();
}

void ConfirmDialog::Show() {
    visible = true;
    if (whiteAreaAnimator) whiteAreaAnimator->SetTrigger("Running");
    if (content) content->SetActive(true);
}

void ConfirmDialog::Hide() {
    visible = false;
    if (whiteAreaAnimator) whiteAreaAnimator->SetBool("Running", false);
    if (content) content->SetActive(false);
}

}  // namespace Quillon::Pictura::Logic
