#pragma once
// A page dot of the album.

#include "platform/engine.h"

namespace Quillon::Pictura::Logic {

class Group;

class Pointer : public engine::Component {
public:
    engine::Ref<Group> group;

    static void CreatePointer(int groupIndex, engine::GameObject* levelsGroup,
                              engine::Transform* pointerTemplate, engine::Transform* pointersParent);
};

}  // namespace Quillon::Pictura::Logic
