#pragma once
// A thumbnail of the album.

#include "platform/engine.h"
#include "platform/ui/button.h"

namespace Quillon::Pictura::Logic {

class TableShape : public engine::Component {
public:
    enum class StarsNumber : int { ZERO, ONE, TWO, THREE };

    engine::Ref<engine::Button> button;
    int ID = -1;  // 1-based shape number

    static inline engine::Ref<TableShape> selectedShape;

    void Start() override;
};

}  // namespace Quillon::Pictura::Logic
