#pragma once
// A thumbnail of the album.

#include "drawing/utility/stars_number.h"
#include "platform/engine.h"
#include "platform/ui/button.h"

namespace Quillon::Pictura::Logic {

class TableShape : public engine::Component {
public:
    using StarsNumber = Utility::StarsNumber;

    engine::Ref<engine::Button> button;
    int ID = -1;  // 1-based shape number

    static inline engine::Ref<TableShape> selectedShape;

    void Start() override;
};

}  // namespace Quillon::Pictura::Logic
