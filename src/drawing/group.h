#pragma once
// A page of the album.

#include "platform/engine.h"

namespace Quillon::Pictura::Logic {

class Group : public engine::Component {
public:
    int Index = 0;  // 0-based page number

    static engine::GameObject* CreateGroup(engine::Transform* levelsGroupTemplate,
                                           engine::Transform* groupsParent, int groupIndex,
                                           int columnsPerGroup);
};

}  // namespace Quillon::Pictura::Logic
