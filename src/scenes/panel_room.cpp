/*
 * Slides a group of rects to follow a panel's visibility: Start records their resting positions,
 * and LateUpdate moves one shared offset towards 0 or -drop.
 */
#include "scenes/panel_room.h"

#include <algorithm>

#include "platform/engine/time.h"

using namespace engine;

float PanelRoom::Target() const { return panel && panel->activeSelf() ? 0 : -drop; }

void PanelRoom::Start() {
    // An empty entry still adds a zero, which keeps both lists matched by index.
    for (const auto& rect : group) bases_.push_back(rect ? rect->anchoredPosition() : Vector2{});
    // The screen opens with the panel away (a clip starts playing), the group already in place.
    offset_ = -drop;
    Apply();
}

void PanelRoom::LateUpdate() {
    const float target = Target();
    if (offset_ == target) return;
    // With a drop of 100 over 0.2 seconds, a frame of 0.02 seconds moves 10 units. Zero seconds
    // jumps the whole way.
    const float step = seconds > 0 ? drop * Time::deltaTime() / seconds : drop;
    offset_ = target > offset_ ? std::min(target, offset_ + step) : std::max(target, offset_ - step);
    Apply();
}

void PanelRoom::Apply() {
    for (std::size_t i = 0; i < group.size() && i < bases_.size(); ++i) {
        if (group[i]) group[i]->SetAnchoredPosition({bases_[i].x, bases_[i].y + offset_});
    }
}
