#include "platform/ui/selectable.h"

#include <cmath>

#include "platform/canvas_group.h"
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
        case PointerEvent::Enter:
            hovered_ = true;
            break;
        case PointerEvent::Exit:
            hovered_ = false;
            break;
        case PointerEvent::Down: {
            pressed_ = IsInteractable();
            if (auto* events = EventSystem::current(); events && events->pressFeedback)
                events->pressFeedback(*this, pressed_);
            break;
        }
        case PointerEvent::Up:
            if (pressed_) bounceTime_ = 0;
            pressed_ = false;
            break;
        default:
            break;
    }
}

Graphic* Selectable::tinted() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

// A press darkens the control at once (its tint); the release squashes what it shows (its own
// graphic, drawn smaller about its centre, and its picture and caption, the objects under it)
// and lets that bounce back within a third of a second. The control's own rect never changes,
// so the next quick tap, or a finger lifted near its edge, still lands where it did; a control
// with nothing under it (a star, a page dot, a cover row) bounces by its own graphic alone.
void Selectable::Squash() {
    if (!squashOnPress || bounceTime_ < 0) return;
    constexpr float kBounce = 0.3f;
    const float t = Mathf::Clamp01(bounceTime_ / kBounce);
    // 90 % at once, a damped swing through 106 %, and rest.
    const float factor = t >= 1 ? 1 : 1 - 0.1f * std::cos(2.5f * 3.1415927f * t) * (1 - t);
    for (const auto& child : gameObject()->children()) {
        Transform* shown = child->transform();
        const Vector3 now = shown->localScale();
        // Only what rests at its natural size, or where the bounce left it; a scale set by
        // anything else is left alone.
        if (now != Vector3::one() && now != Vector3(written_, written_, 1)) continue;
        shown->SetLocalScale({factor, factor, 1});
    }
    if (auto* own = GetComponent<Graphic>()) own->drawScale = factor;
    written_ = factor;
    bounceTime_ = t >= 1 ? -1 : bounceTime_ + Time::unscaledDeltaTime();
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
    if (bounceTime_ >= 0) {
        bounceTime_ = 1e9f;  // one last step puts everything back at rest
        Squash();
    }
    pressed_ = hovered_ = false;
    if (Graphic* graphic = tinted()) graphic->stateTint = Color::white();
}

}  // namespace engine
