/*
 * Flattens the canvas hierarchy into a back-to-front list of graphics with their inherited alpha,
 * raycast blocking and clip. The work is split in two: a cached part finds the root canvases and
 * keeps the relevant objects as Node lists, rebuilt when the world's hierarchy revision changes,
 * and Emit reads the live values from those nodes on each collection. The cache holds raw
 * pointers, so destroying or disabling a kept component must change that revision.
 */
#include "engine/ui/canvas_walk.h"

#include <algorithm>

#include "engine/ui/canvas_space.h"
#include "engine/world.h"
#include "platform/canvas_group.h"
#include "platform/engine/game_object.h"
#include "platform/engine/instantiate.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/scroll_rect.h"

namespace engine {

namespace {
// State handed from parent to child. The defaults are neutral: full alpha, blocking, no clip.
struct Inherited {
    float alpha = 1;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;
};

void Apply(const CanvasGroup& group, Inherited& inherited) {
    // Ignoring the parents replaces what came from above: 0.5 under 0.5 stays 0.5 instead of
    // becoming 0.25. The clip is untouched either way.
    if (group.ignoreParentGroups) {
        inherited.alpha = group.alpha;
        inherited.blocksRaycasts = group.blocksRaycasts;
    } else {
        inherited.alpha *= group.alpha;
        inherited.blocksRaycasts = inherited.blocksRaycasts && group.blocksRaycasts;
    }
}

// What the walk over the canvases found, kept until the hierarchy changes: only the objects that
// hold a canvas group, a grid, a scroll view or a graphic, or lie above one, in hierarchy order.
// The values that may change every frame (alphas, clips, layouts) are read from them each time.
struct Node {
    // A parent precedes its children in the list, so Emit has its state ready when it reaches
    // them.
    int parent;  // index of the nearest kept object above, -1 for the root canvas's own
    std::vector<CanvasGroup*> groups;
    std::vector<GridLayoutGroup*> grids;
    ScrollRect* scroll = nullptr;
    std::vector<Graphic*> graphics;
};
struct Root {
    Canvas* canvas;
    // Groups over the root canvas lie outside what Gather visits, so they are kept separately.
    std::vector<const CanvasGroup*> groupsAbove;  // outermost first
    std::vector<Node> nodes;
};

bool Usable(const Component* c) { return c->enabled() && !c->engineState().marked; }

// Appends the kept objects at and below `object`; false when none was kept.
bool Gather(GameObject* object, int parent, std::vector<Node>& nodes) {
    if (!object->activeInHierarchy()) return false;
    const auto at = nodes.size();
    // Added before its children to get the lower index, and taken off again below if nothing was
    // worth keeping.
    nodes.push_back({parent, {}, {}, nullptr, {}});
    for (const auto& component : object->components()) {
        Component* c = component.get();
        if (!Usable(c)) continue;
        Node& node = nodes.back();
        if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            node.groups.push_back(group);
        } else if (auto* grid = dynamic_cast<GridLayoutGroup*>(c)) {
            node.grids.push_back(grid);
        } else if (auto* scroll = dynamic_cast<ScrollRect*>(c)) {
            node.scroll = scroll;
        }
        if (auto* graphic = dynamic_cast<Graphic*>(c); graphic && graphic->rectTransform())
            node.graphics.push_back(graphic);
    }
    // Read before the recursion, which may reallocate the vector and leave this reference
    // dangling. That is also why children receive an index and not a pointer.
    const Node& node = nodes.back();
    bool kept = !node.groups.empty() || !node.grids.empty() || node.scroll || !node.graphics.empty();
    // Gather stands first in the condition so that each child is visited; with kept first, the
    // short circuit would drop the siblings after the first hit.
    for (const auto& child : object->children())
        kept = Gather(child.get(), static_cast<int>(at), nodes) || kept;
    // Children that were not kept have already removed themselves, so this cuts off just the
    // object's own node.
    if (!kept) nodes.resize(at);
    return kept;
}

std::vector<const CanvasGroup*> GroupsAbove(const GameObject* object) {
    std::vector<const CanvasGroup*> groups;
    // Starts at the parent: the canvas's own groups are in its first node and would otherwise
    // apply twice.
    for (const GameObject* at = object->parent(); at; at = at->parent()) {
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (group->enabled()) groups.push_back(group);
        }
    }
    // Applied from the outermost in.
    std::reverse(groups.begin(), groups.end());
    return groups;
}

// Keeps the result of the walk for one world. Both accessors refresh first, and the node lists are
// built on the first request after a change. References handed out see their contents replaced by
// a later rebuild, so they should not be held across hierarchy changes.
class CanvasWalkCache {
public:
    explicit CanvasWalkCache(World& world) : world_(world) {}

    const std::vector<Canvas*>& Canvases() {
        Refresh();
        return canvases_;
    }
    std::vector<Root>& Roots() {
        Refresh();
        if (!rootsBuilt_) BuildRoots();
        return roots_;
    }

private:
    void Refresh() {
        if (revision_ == world_.hierarchyRevision()) return;
        canvases_ = FindObjectsOfType<Canvas>();
        rootsBuilt_ = false;
        revision_ = world_.hierarchyRevision();
    }
    void BuildRoots() {
        roots_.clear();
        for (Canvas* canvas : canvases_) {
            // A nested canvas gets no root of its own; its graphics are gathered under the root
            // canvas above it.
            if (!canvas->enabled() || !canvas->isRootCanvas()) continue;
            Root root{canvas, GroupsAbove(canvas->gameObject()), {}};
            Gather(canvas->gameObject(), -1, root.nodes);
            roots_.push_back(std::move(root));
        }
        rootsBuilt_ = true;
    }

    World& world_;
    std::uint64_t revision_ = 0;
    std::vector<Canvas*> canvases_;
    bool rootsBuilt_ = false;
    std::vector<Root> roots_;
};

bool DrawsBefore(const Canvas* a, const Canvas* b) {
    const bool aWorld = a->renderMode == RenderMode::WorldSpace;
    const bool bWorld = b->renderMode == RenderMode::WorldSpace;
    // World-space canvases go first, so screen-space ones lie on top of them.
    if (aWorld != bWorld) return aWorld;
    return a->sortingOrder < b->sortingOrder;
}

// Appends one root's graphics in node order. The caller passes the same states buffer for each
// root to reuse its memory; states[i] holds what node i passes on.
void Emit(Root& root, std::vector<Inherited>& states, std::vector<CanvasItem>& out) {
    Inherited above;
    for (const CanvasGroup* group : root.groupsAbove) Apply(*group, above);
    states.resize(root.nodes.size());
    Canvas* canvas = root.canvas;
    for (std::size_t i = 0; i < root.nodes.size(); ++i) {
        Node& node = root.nodes[i];
        // What the object's children inherit: its parent's, with its groups and its scroll view's clip.
        Inherited inherited = node.parent < 0 ? above : states[static_cast<std::size_t>(node.parent)];
        // An object's groups also affect its own graphics, so they apply before those are listed.
        for (const CanvasGroup* group : node.groups) Apply(*group, inherited);
        // Outer grids run before inner ones, so a grid nested in a cell works with the cell's new
        // size.
        for (GridLayoutGroup* grid : node.grids) grid->SetLayout();
        for (Graphic* graphic : node.graphics)
            out.push_back({graphic, canvas, inherited.alpha, inherited.blocksRaycasts, inherited.clip});
        // The clip is narrowed after the object's own graphics are listed, so a scroll view cuts
        // its children but not a background on itself. Nested views leave just their overlap.
        if (node.scroll && node.scroll->viewRect()) {
            if (const auto view = ScreenBounds(*canvas, *node.scroll->viewRect()))
                inherited.clip = inherited.clip ? Intersect(*inherited.clip, *view) : *view;
        }
        states[i] = inherited;
    }
}
}  // namespace

std::vector<Canvas*> RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Root& root : World::Current().Extension<CanvasWalkCache>().Roots()) roots.push_back(root.canvas);
    std::stable_sort(roots.begin(), roots.end(), DrawsBefore);
    return roots;
}

std::vector<CanvasItem> CollectCanvasItems() {
    std::vector<Root>& roots = World::Current().Extension<CanvasWalkCache>().Roots();
    // Pointers are sorted so that the cached roots stay in hierarchy order, which the stable sort
    // needs for ties. Sorting on each call picks up changes to sortingOrder.
    std::vector<Root*> ordered;
    for (Root& root : roots) ordered.push_back(&root);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Root* a, const Root* b) { return DrawsBefore(a->canvas, b->canvas); });
    std::vector<CanvasItem> items;
    std::vector<Inherited> states;
    for (Root* root : ordered) {
        // Must come before Emit, which measures clips in screen pixels.
        root->canvas->FitToScreen();
        // Without a camera there is no map to the screen, so the canvas contributes nothing.
        if (root->canvas->renderMode == RenderMode::WorldSpace && !root->canvas->eventCamera()) continue;
        Emit(*root, states, items);
    }
    return items;
}

}  // namespace engine
