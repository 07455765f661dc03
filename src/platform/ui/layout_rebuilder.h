#pragma once
// Runs the layouts of a UI subtree now, instead of before the next drawing.

namespace engine {

class RectTransform;

namespace LayoutRebuilder {
// Every active grid layout in the subtree, parents before children.
void ForceRebuildLayoutImmediate(RectTransform* root);
}  // namespace LayoutRebuilder

}  // namespace engine
