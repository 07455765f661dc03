/*
 * Turns a named line drawing into a coloured one. ColouredPicture gets opaque art from LineArt,
 * has lineart::Segment split it into regions and fills each region with one flat colour multiplied
 * by the art's own brightness. The largest region can take the caller's colour; the others step
 * through a fixed palette.
 */
#include "tools/clips/coloured_picture.h"

#include <functional>
#include <stdexcept>

#include "tools/clips/canvas.h"
#include "tools/lineart/png_file.h"
#include "tools/lineart/segmentation.h"
#include "tools/lineart/word_pictures.h"

namespace clips {

namespace {

// A picture the tool draws wins over a file of the same name. `size` applies only to the drawn
// one; a PNG is loaded without it.
desktop::Picture LineArt(const std::string& name, int size, const std::filesystem::path& lineartDir) {
    if (const auto* drawn = lineart::FindDrawnPicture(name)) {
        lineart::Sketch sketch(size);
        // A little bolder than the book's pages, so the lines hold at a clip's size.
        sketch.Pen(2.2);
        drawn->draw(sketch);
        return sketch.ToPicture();
    }
    const auto file = lineartDir / (name + ".png");
    // An empty folder is refused outright, since the joined path would otherwise be looked up in
    // the working directory.
    if (lineartDir.empty() || !std::filesystem::exists(file))
        throw std::runtime_error("no picture \"" + name + "\": neither a picture the tool draws nor " +
                                 file.string());
    // Clear paper is white paper.
    desktop::Picture art = lineart::LoadPicture(file);
    for (std::size_t i = 0; i < art.rgba.size(); i += 4) {
        const double a = art.rgba[i + 3] / 255.0;
        for (std::size_t c = 0; c < 3; ++c)
            art.rgba[i + c] = static_cast<std::uint8_t>(art.rgba[i + c] * a + 255 * (1 - a));
        art.rgba[i + 3] = 255;
    }
    return art;
}

// Reads two hex digits at offsets 1, 3 and 5, so "#e53935" gives 229, 57, 53. The form is not
// checked here; std::stoi throws when it finds no digits.
Rgb FromHex(const std::string& hex) {
    const auto channel = [&](std::size_t at) {
        return static_cast<double>(std::stoi(hex.substr(at, 2), nullptr, 16));
    };
    return {channel(1), channel(3), channel(5)};
}

}  // namespace

desktop::Picture ColouredPicture(const std::string& name, int size, const std::filesystem::path& lineartDir,
                                 const std::string& main) {
    const desktop::Picture art = LineArt(name, size, lineartDir);
    static const Rgb kPalette[] = {{255, 99, 88},  {255, 176, 59},  {255, 222, 89},  {120, 200, 90},
                                   {80, 180, 230}, {160, 120, 230}, {255, 140, 190}, {110, 215, 200}};
    // The name picks where the palette starts, so pictures need not all begin with the same
    // colour. std::hash promises equal values only within one run of a program, so the choice may
    // change with another standard library.
    const std::size_t shift = std::hash<std::string>{}(name) % std::size(kPalette);
    const auto regions = lineart::Segment(art);
    desktop::Picture coloured = art;
    std::size_t largest = 0;
    for (std::size_t r = 0; r < regions.regions.size(); ++r) {
        // The strict comparison lets the first of equally large regions win.
        if (regions.regions[r].area > regions.regions[largest].area) largest = r;
    }
    for (std::size_t r = 0; r < regions.regions.size(); ++r) {
        const auto& region = regions.regions[r];
        const Rgb colour =
            r == largest && !main.empty() ? FromHex(main) : kPalette[(r + shift) % std::size(kPalette)];
        for (int y = 0; y < region.height; ++y) {
            for (int x = 0; x < region.width; ++x) {
                // The mask is indexed within the region's own box; region.left and region.top move
                // it to the picture's coordinates.
                if (!region.mask[static_cast<std::size_t>(y) * region.width + x]) continue;
                const std::size_t at =
                    (static_cast<std::size_t>(region.top + y) * art.width + region.left + x) * 4;
                // The line's darkness stays over the fill, so the outline reads as before.
                const double paper = art.rgba[at] / 255.0;
                // Brightness comes from the red channel of `art`, which suits grey line art. White
                // paper takes the full colour, black stays black, and a grey of 51 keeps a fifth
                // of it.
                coloured.rgba[at] = static_cast<std::uint8_t>(colour.r * paper);
                coloured.rgba[at + 1] = static_cast<std::uint8_t>(colour.g * paper);
                coloured.rgba[at + 2] = static_cast<std::uint8_t>(colour.b * paper);
            }
        }
    }
    for (std::size_t i = 0; i < coloured.rgba.size(); i += 4) coloured.rgba[i + 3] = 255;
    return coloured;
}

}  // namespace clips
