#pragma once
// The drawing screen's persistent canvas holding the live shapes.

#include "platform/engine.h"
#include "platform/ui/text.h"

namespace Quillon::Pictura::Logic {

class ShapesCanvas : public engine::Component {
public:
    engine::Ref<engine::Transform> shapesContainer;

    static inline engine::Ref<ShapesCanvas> instance;
    static inline engine::Ref<engine::Text> shapeOrder;

    void Awake() override;
    void SetShapeOrderReference();
    void InstantiateShapes();
};

}  // namespace Quillon::Pictura::Logic
