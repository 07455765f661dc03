#include "platform/ui/selectable.h"

#include "platform/canvas_group.h"
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/event_system.h"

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
        case PointerEvent::Down: {
            pressed_ = IsInteractable();
            if (auto* events = EventSystem::current(); events && events->pressFeedback) events->pressFeedback(*this, pressed_);
            break;
        }
        case PointerEvent::Up:
            if (pressed_) bounceTime_ = 0;
            pressed_ = false;
            break;
        default: break;
    }
}

Graphic* Selectable::tinted() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

// Held: 92 % of its size. Let go: it overshoots and settles within a quarter of a second.
void Selectable::Squash() {
    if (!squashOnPress) return;
    Transform* own = transform();
    const Vector3 now = own->localScale();
    if (!squashing_ || now != written_) restScale_ = now;
    float factor = 1;
    if (pressed_) {
        factor = 0.92f;
    } else if (bounceTime_ >= 0) {
        constexpr float kBounce = 0.25f;
        bounceTime_ += Time::unscaledDeltaTime();
        const float t = Mathf::Clamp01(bounceTime_ / kBounce);
        factor = 1 + 0.08f * std::sin(t * 3.1415927f) * (1 - t);
        if (t >= 1) bounceTime_ = -1;
    }
    squashing_ = factor != 1;
    written_ = restScale_ * factor;
    if (squashing_ || now != restScale_) own->SetLocalScale(written_);
}

void Selectable::LateUpdate() {
    Squash();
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
    if (squashing_) transform()->SetLocalScale(restScale_);
    squashing_ = false;
    bounceTime_ = -1;
    pressed_ = hovered_ = false;
    if (Graphic* graphic = tinted()) graphic->stateTint = Color::white();
}

}  // namespace engine
