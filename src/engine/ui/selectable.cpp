#include "platform/ui/selectable.h"

#include "platform/canvas_group.h"
#include "platform/engine/game_object.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const GameObject* at = gameObject(); at; at = at->parent()) {
        bool stop = false;
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!group->interactable) return false;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

std::uint16_t Selectable::handledPointerEvents() const {
    return PointerEvent::Enter | PointerEvent::Exit | PointerEvent::Down | PointerEvent::Up;
}

void Selectable::OnPointerEvent(PointerEvent event, const PointerEventData&) {
    switch (event) {
        case PointerEvent::Enter: hovered_ = true; break;
        case PointerEvent::Exit: hovered_ = false; break;
        case PointerEvent::Down: pressed_ = IsInteractable(); break;
        case PointerEvent::Up: pressed_ = false; break;
        default: break;
    }
}

Graphic* Selectable::tinted() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

void Selectable::LateUpdate() {
    Graphic* graphic = tinted();
    if (!graphic) return;
    if (!IsInteractable()) {
        graphic->stateTint = colors.disabledColor;
    } else if (pressed_) {
        graphic->stateTint = colors.pressedColor;
    } else if (hovered_) {
        graphic->stateTint = colors.highlightedColor;
    } else {
        graphic->stateTint = colors.normalColor;
    }
}

void Selectable::OnDisable() {
    pressed_ = hovered_ = false;
    if (Graphic* graphic = tinted()) graphic->stateTint = Color::white();
}

}  // namespace engine
