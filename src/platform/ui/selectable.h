#pragma once
// The base of controls the pointer presses: Button and Toggle. It tints its target graphic by
// state, and reacts only while interactable, as are all the canvas groups above it.

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    // The graphic that shows the state; the graphic on the same object when empty.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    // What the control is called aloud, for a child who cannot read its caption; empty when its
    // caption says it.
    std::string label;
    // The kind of sound a press makes ("tap", "pop", "whoosh"); the app's press feedback plays it.
    std::string pressSound = "tap";
    // A release squashes what the control shows and lets it bounce back.
    bool squashOnPress = true;

    // Interactable, enabled, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }

    std::uint16_t handledPointerEvents() const override;
    void OnPointerEvent(PointerEvent event, const PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Graphic* tinted() const;

    void Squash();

    bool pressed_ = false;
    bool hovered_ = false;
    float bounceTime_ = -1;  // seconds since the release; negative when at rest
    float written_ = 1;      // the scale it last gave the objects under it
};

}  // namespace engine
