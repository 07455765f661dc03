/*
 * Compile-time colour constants with channels from 0 to 1, opaque except `transparent`. Byte
 * values are divided by 255, so 181 becomes about 0.71.
 */
#pragma once
// The colours the drawing kit names.

#include "platform/math.h"

namespace Quillon::Pictura::Utility {

struct Colors {
    static constexpr engine::Color paleGreen{181 / 255.0f, 250 / 255.0f, 152 / 255.0f, 1};
    static constexpr engine::Color greenColor{0, 1, 0, 1};
    static constexpr engine::Color whiteColor{1, 1, 1, 1};
    static constexpr engine::Color yellowColor{1, 235 / 255.0f, 4 / 255.0f, 1};
    static constexpr engine::Color redColor{1, 0, 0, 1};
    static constexpr engine::Color cyanColor{0, 1, 1, 1};
    static constexpr engine::Color blueColor{0, 80 / 255.0f, 1, 1};
    static constexpr engine::Color orangeColor{1, 165 / 255.0f, 0, 1};
    // Alpha 0 as well as black, so it adds nothing when blended by alpha.
    static constexpr engine::Color transparent{0, 0, 0, 0};
};

}  // namespace Quillon::Pictura::Utility
