/*
 * Runs the enabled grid layouts at and below a rect transform at once, within the call.
 */
#include "platform/ui/layout_rebuilder.h"

#include "platform/console.h"
#include "platform/engine/game_object.h"
#include "platform/ui/grid_layout_group.h"

namespace engine {

namespace {
void Rebuild(GameObject* object) {
    // An inactive object ends the walk for its whole subtree.
    if (!object->activeInHierarchy()) return;
    for (GridLayoutGroup* grid : object->GetComponents<GridLayoutGroup>()) {
        if (grid->enabled()) grid->SetLayout();
    }
    // Children come last, so a nested grid runs after the grids above it.
    for (const auto& child : object->children()) Rebuild(child.get());
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) {
        Debug::LogError("LayoutRebuilder: ForceRebuildLayoutImmediate was given no rect transform.");
        return;
    }
    Rebuild(root->gameObject());
}

}  // namespace engine
