/*
 * A selectable that adds the click: onClick runs after the base class has handled the event, and
 * only while interactable.
 */
#include "platform/ui/button.h"

namespace engine {

std::uint16_t Button::handledPointerEvents() const {
    return Selectable::handledPointerEvents() | PointerEvent::Click;
}

void Button::OnPointerEvent(PointerEvent event, const PointerEventData& data) {
    Selectable::OnPointerEvent(event, data);
    if (event == PointerEvent::Click && IsInteractable()) onClick.Invoke();
}

}  // namespace engine
