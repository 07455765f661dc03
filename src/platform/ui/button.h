#pragma once
// A control that runs its onClick listeners when pressed and released on it, unless the press
// turned into dragging a scroll view.

#include "platform/ui/listener_list.h"
#include "platform/ui/selectable.h"

namespace engine {

class Button : public Selectable {
public:
    ListenerList<> onClick;

    std::uint16_t handledPointerEvents() const override;
    void OnPointerEvent(PointerEvent event, const PointerEventData& data) override;
};

}  // namespace engine
