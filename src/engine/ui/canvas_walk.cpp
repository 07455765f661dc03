#include "engine/ui/canvas_walk.h"

#include <algorithm>

#include "engine/ui/canvas_space.h"
#include "platform/canvas_group.h"
#include "platform/engine/game_object.h"
#include "platform/engine/instantiate.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/scroll_rect.h"

namespace engine {

namespace {
struct Inherited {
    float alpha = 1;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;
};

void Walk(GameObject* object, Canvas* canvas, Inherited inherited, std::vector<CanvasItem>& out) {
    if (!object->activeInHierarchy()) return;
    ScrollRect* scroll = nullptr;
    for (const auto& component : object->components()) {
        Component* c = component.get();
        if (!c->enabled() || c->engineState().marked) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            if (group->ignoreParentGroups) {
                inherited.alpha = group->alpha;
                inherited.blocksRaycasts = group->blocksRaycasts;
            } else {
                inherited.alpha *= group->alpha;
                inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
            }
        } else if (auto* grid = dynamic_cast<GridLayoutGroup*>(c)) {
            grid->SetLayout();
        } else if (auto* found = dynamic_cast<ScrollRect*>(c)) {
            scroll = found;
        }
    }
    for (const auto& component : object->components()) {
        Component* c = component.get();
        if (!c->enabled() || c->engineState().marked) continue;
        if (auto* graphic = dynamic_cast<Graphic*>(c); graphic && graphic->rectTransform()) {
            out.push_back({graphic, canvas, inherited.alpha, inherited.blocksRaycasts, inherited.clip});
        }
    }
    if (scroll && scroll->viewRect()) {
        if (const auto view = ScreenBounds(*canvas, *scroll->viewRect())) {
            inherited.clip = inherited.clip ? Intersect(*inherited.clip, *view) : *view;
        }
    }
    for (const auto& child : object->children()) Walk(child.get(), canvas, inherited, out);
}

// Canvas groups above the root canvas still apply to it.
Inherited GroupsAbove(const GameObject* object) {
    std::vector<const CanvasGroup*> groups;
    for (const GameObject* at = object->parent(); at; at = at->parent()) {
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (group->enabled()) groups.push_back(group);
        }
    }
    Inherited inherited;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        const CanvasGroup* group = *it;
        inherited.alpha = group->ignoreParentGroups ? group->alpha : inherited.alpha * group->alpha;
        inherited.blocksRaycasts = group->ignoreParentGroups ? group->blocksRaycasts : inherited.blocksRaycasts && group->blocksRaycasts;
    }
    return inherited;
}
}  // namespace

std::vector<Canvas*> RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
        if (canvas->enabled() && canvas->isRootCanvas()) roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const bool aWorld = a->renderMode == RenderMode::WorldSpace;
        const bool bWorld = b->renderMode == RenderMode::WorldSpace;
        if (aWorld != bWorld) return aWorld;
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

std::vector<CanvasItem> CollectCanvasItems() {
    std::vector<CanvasItem> items;
    for (Canvas* canvas : RootCanvasesInDrawOrder()) {
        canvas->FitToScreen();
        if (canvas->renderMode == RenderMode::WorldSpace && !canvas->eventCamera()) continue;
        GameObject* object = canvas->gameObject();
        Walk(object, canvas, GroupsAbove(object), items);
    }
    return items;
}

}  // namespace engine
