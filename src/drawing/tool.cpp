/*
 * Shows a tool as selected or not through its Animator's "RunScale" flag; a tool without an
 * Animator stays as it is.
 */
#include "drawing/tool.h"

#include "platform/ui/animator.h"

namespace Quillon::Pictura::Logic {

void Tool::EnableSelection() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("RunScale", true);
}

void Tool::DisableSelection() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("RunScale", false);
}

namespace {
const engine::StaticReset toolStatics = engine::ResetToInitial(Tool::selectedContentIndex);
}  // namespace

}  // namespace Quillon::Pictura::Logic
