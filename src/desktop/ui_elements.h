#pragma once
// The interactive elements on screen at this moment (buttons, toggles, pointer triggers such as
// drawing areas and pagers, scroll views), where they are and what they say, for the driver's
// `dump-ui` and for layout checks; and the pictures the scene shows through a camera (the
// drawing screen's page), which are not pressed themselves.

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/math.h"

namespace desktop {

struct UiElement {
    std::string name;
    std::string kind;  // "button", "toggle", "trigger", "scroll" or "picture"
    // Window pixels from the bottom-left corner, y up, as the driver counts them: the part in
    // view when a list or strip has scrolled it partly out.
    engine::Rect bounds;
    bool clipped = false;
    bool interactable = true;
    // A press at its centre lands on it, not on something drawn over it.
    bool reachable = true;
    std::string label;
    bool hasIcon = false;
};

std::vector<UiElement> ListUiElements();

// A JSON array, one object per element: name, kind, x, y, w, h (the lower-left corner and the
// size), cx, cy (the centre, ready to press), interactable, reachable, clipped, label, has-icon.
std::string UiElementsJson(const std::vector<UiElement>& elements);

}  // namespace desktop
