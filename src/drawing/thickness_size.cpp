/*
 * Marks a thickness choice by setting its image to half opacity, leaving the colour itself as it
 * was.
 */
#include "drawing/thickness_size.h"

#include "platform/ui/image.h"

namespace Quillon::Pictura::Logic {

void ThicknessSize::EnableSelection() {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    image->color.a = 0.5f;
}

}  // namespace Quillon::Pictura::Logic
