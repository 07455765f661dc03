/*
 * Shows a content button as selected or not through its Animator's "RunScale" flag, and reduces
 * its gradient to one flat colour.
 */
#include "drawing/tool_content.h"

#include "platform/ui/animator.h"

namespace Quillon::Pictura::Logic {

void ToolContent::EnableSelection() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("RunScale", true);
}

void ToolContent::DisableSelection() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("RunScale", false);
}

engine::Color ToolContent::FirstColor() const {
    const auto& keys = gradientColor.colorKeys();
    // front() on an empty list is undefined, so emptiness is tested first.
    return keys.empty() ? engine::Color::white() : keys.front().color;
}

}  // namespace Quillon::Pictura::Logic
