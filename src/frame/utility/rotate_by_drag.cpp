/*
 * Converts horizontal pointer movement into rotation about one local axis and keeps the object
 * spinning after release. Drag events store their latest step in rotationVelocity_, and Update
 * carries on from it once EndDrag clears dragging_.
 */
#include "frame/utility/rotate_by_drag.h"

#include <algorithm>
#include <cmath>

using namespace engine;

std::uint16_t RotateByDrag::handledPointerEvents() const {
    return PointerEvent::BeginDrag | PointerEvent::Drag | PointerEvent::EndDrag;
}

void RotateByDrag::OnPointerEvent(PointerEvent event, const PointerEventData& data) {
    switch (event) {
        case PointerEvent::BeginDrag:
            // The axis is resolved at drag start, so changing the field mid-drag takes effect at
            // the next one.
            rotationAxis_ = axis == Axis::X   ? Vector3{1, 0, 0}
                            : axis == Axis::Z ? Vector3{0, 0, -1}
                                              : Vector3{0, 1, 0};
            dragging_ = true;
            break;
        case PointerEvent::Drag:
            rotationVelocity_ = data.delta.x * rotationSpeed;
            transform()->Rotate(rotationAxis_, -rotationVelocity_, Space::Self);
            break;
        case PointerEvent::EndDrag:
            dragging_ = false;
            break;
        default:
            break;
    }
}

void RotateByDrag::Update() {
    if (dragging_ || Mathf::Approximately(rotationVelocity_, 0)) return;
    // The spin loses speed toward zero from either side and stops there.
    const float slowdown = std::min(rotationDamping * Time::deltaTime(), std::fabs(rotationVelocity_));
    // With velocity 3, damping 5 and deltaTime 0.02 the slowdown is 0.1, leaving 2.9; a leftover
    // of 0.04 goes to exactly 0.
    rotationVelocity_ -= slowdown * Mathf::Sign(rotationVelocity_);
    transform()->Rotate(rotationAxis_, -rotationVelocity_, Space::Self);
}
