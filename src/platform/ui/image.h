#pragma once
// A sprite (or a flat colour when there is none) stretched over its rect, or a part of it for
// fill bars.

#include <memory>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    std::shared_ptr<Sprite> sprite;
    // Keeps the sprite's proportions, centred in the rect.
    bool preserveAspect = false;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0 fills from the left (bottom), 1 from the right (top)
    float fillAmount = 1;

    // Sizes the rect to the sprite's pixels.
    void SetNativeSize();
    void Paint(UiPainter& painter) const override;
};

}  // namespace engine
