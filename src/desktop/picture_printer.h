#pragma once
// Prints a picture as a PNG file in the user's pictures folder: $XDG_PICTURES_DIR/Lexibo, else
// ~/Pictures/Lexibo, named by the picture and the time.

#include <filesystem>

#include "platform/picture_printer.h"

namespace desktop {

class PngPicturePrinter : public platform::PicturePrinter {
public:
    std::string Print(const std::string& pictureName, int width, int height,
                      const std::function<void(engine::DrawTarget&)>& draw, std::string& problem) override;

    // The folder printed pictures go to.
    static std::filesystem::path Folder();
};

}  // namespace desktop
