#pragma once
// Fades and gates a whole UI subtree at once: its alpha multiplies into every graphic below it,
// and its flags decide whether that subtree takes input.

#include "platform/engine/component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the groups above this one from applying to its subtree.
    bool ignoreParentGroups = false;
};

}  // namespace engine
