#pragma once
// An opaque frame's pixels kept and drawn again scaled and moved, filtered bilinearly: a kept
// layer standing in for what it showed while the view moves. The pixels replace what was there,
// so no blending.

#include "platform/math.h"
#include "render/pixel_buffer.h"

namespace render {

// Pixel p of `source` (raster space: x right, y down from the top row) lands on p * scale +
// (dx, dy) of `target`; only the whole pixels of `area` (y up, as draw targets give it) change.
void DrawScaledCopy(PixelBuffer& target, const PixelBuffer& source, float scale, float dx, float dy,
                    const engine::Rect& area);

}  // namespace render
