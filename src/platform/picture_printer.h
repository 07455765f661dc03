#pragma once
// Printing a picture of the colouring book: the binding draws it into a page of its own size,
// off screen, and keeps it where the user finds their pictures. The web build has none (it
// prints through the browser page).
//
//   if (auto* printer = platform::Services::Get<platform::PicturePrinter>()) printer->Print(...);

#include <functional>
#include <string>

#include "platform/render/draw_target.h"

namespace platform {

class PicturePrinter {
public:
    virtual ~PicturePrinter() = default;
    // Draws a page of `width` x `height` pixels (cleared to opaque white) with `draw` and keeps it
    // under a name made of `pictureName` and the time. Returns where it went, or empty with
    // `problem` set.
    virtual std::string Print(const std::string& pictureName, int width, int height,
                              const std::function<void(engine::DrawTarget&)>& draw, std::string& problem) = 0;
};

}  // namespace platform
