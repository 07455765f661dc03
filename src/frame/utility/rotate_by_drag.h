#pragma once
// Turns its object as the pointer drags across it, and lets it spin down after release.

#include "frame/utility/axis.h"
#include "platform/engine.h"
#include "platform/ui/pointer_events.h"

class RotateByDrag : public engine::Component, public engine::PointerHandler {
public:
    Axis axis = Axis::Y;
    float rotationSpeed = 1;
    float rotationDamping = 1;

    void Update() override;

    std::uint16_t handledPointerEvents() const override;
    void OnPointerEvent(engine::PointerEvent event, const engine::PointerEventData& data) override;

    float velocity() const { return rotationVelocity_; }

private:
    float rotationVelocity_ = 0;
    bool dragging_ = false;
    engine::Vector3 rotationAxis_ = engine::Vector3::up();
};
