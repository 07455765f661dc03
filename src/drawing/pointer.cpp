/*
 * Builds one page dot from a template, ties it to its page's Group and makes a press on it report
 * to the UIEvents found in the scene. Setup runs in steps and stops at the first missing
 * component.
 */
#include "drawing/pointer.h"

#include <string>

#include "drawing/group.h"
#include "drawing/ui_events.h"
#include "drawing/utility/common_util.h"
#include "platform/ui/button.h"

namespace Quillon::Pictura::Logic {

using namespace engine;

void Pointer::CreatePointer(int groupIndex, GameObject* levelsGroup, Transform* pointerTemplate,
                            Transform* pointersParent) {
    if (!levelsGroup || !pointerTemplate || !pointersParent) return;
    auto* dot = Instantiate(pointerTemplate, Vector3::zero(), Quaternion::identity());
    if (!dot) return;
    dot->SetParent(pointersParent);
    // ScrollSlider orders the dots by the number after the dash, so the name has to keep that
    // form.
    dot->gameObject()->name = "Pointer-" + Utility::CommonUtil::IntToString(groupIndex + 1);
    dot->SetLocalScale(Vector3::one());
    if (auto* rect = dot->asRect()) {
        rect->SetOffsetMin(Vector2::zero());
        rect->SetOffsetMax(Vector2::zero());
    }
    auto* pointer = dot->GetComponent<Pointer>();
    if (!pointer) return;
    pointer->group = levelsGroup->GetComponent<Group>();
    auto* button = dot->GetComponent<Button>();
    if (!button) return;
    button->label = "Page " + std::to_string(groupIndex + 1);
    const Ref<Pointer> self(pointer);
    // The listener outlives this call, so it holds its own Ref; UIEvents is looked up at each
    // press.
    button->onClick.AddListener([self] {
        if (auto* events = FindObjectOfType<UIEvents>()) events->PointerButtonEvent(self);
    });
}

}  // namespace Quillon::Pictura::Logic
