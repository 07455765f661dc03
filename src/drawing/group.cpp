/*
 * Clones a page template under a parent and prepares it as one numbered page of the album,
 * returning null when there is no template or the clone fails.
 */
#include "drawing/group.h"

#include "drawing/utility/common_util.h"
#include "platform/ui/grid_layout_group.h"

namespace Quillon::Pictura::Logic {

using namespace engine;

GameObject* Group::CreateGroup(Transform* levelsGroupTemplate, Transform* groupsParent, int groupIndex,
                               int columnsPerGroup) {
    if (!levelsGroupTemplate) return nullptr;
    auto* page = Instantiate(levelsGroupTemplate, Vector3::zero(), Quaternion::identity());
    if (!page) return nullptr;
    page->SetParent(groupsParent);
    // The name counts from 1 while Index keeps the 0-based value, so groupIndex 0 gives "Group-1"
    // with Index 0.
    page->gameObject()->name = "Group-" + Utility::CommonUtil::IntToString(groupIndex + 1);
    page->SetLocalScale(Vector3::one());
    if (auto* rect = page->asRect()) {
        rect->SetOffsetMin(Vector2::zero());
        rect->SetOffsetMax(Vector2::zero());
    }
    if (auto* group = page->GetComponent<Group>()) group->Index = groupIndex;
    if (auto* grid = page->GetComponent<GridLayoutGroup>()) {
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = columnsPerGroup;
    }
    return page->gameObject();
}

}  // namespace Quillon::Pictura::Logic
