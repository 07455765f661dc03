/*
 * Turns one picture into a page folder: it checks the size, segments the art, then writes the
 * outline, one mask per region and last the JSON that refers to them. Paths in the JSON are
 * relative to the pack, and the page functions return the JSON's own path in the same form for the
 * book's index.
 */
#include "tools/lineart/colouring_page.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/lineart/line_mask.h"

namespace fs = std::filesystem;

namespace lineart {

namespace {

constexpr const char* kBookFolder = "colouring";
// The app refuses larger pictures; so does the tool, before it spends memory on one.
constexpr int kMaxSide = 4096;

// The region's shape is carried by the alpha byte alone, 255 inside and 0 outside.
desktop::Picture MaskPicture(const Region& region) {
    // Clear pixels stay white too, so a filtered edge does not darken.
    desktop::Picture picture{region.width, region.height,
                             std::vector<std::uint8_t>(region.mask.size() * 4, 255)};
    for (std::size_t i = 0; i < region.mask.size(); ++i) picture.rgba[i * 4 + 3] = region.mask[i] ? 255 : 0;
    return picture;
}

// The pattern must take exactly one size_t. Two digits are a minimum: 7 gives part-07.png and 100
// gives part-100.png. Text beyond 31 characters would be cut.
std::string Numbered(const char* pattern, std::size_t number) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, number);
    return text;
}

// The page's folder must exist already, as opening the stream does not create it.
std::string WriteJson(const fs::path& packDir, const std::string& relative, const nlohmann::json& json) {
    const fs::path path = packDir / relative;
    std::ofstream out(path);
    out << json.dump(2) << '\n';
    if (!out) throw std::runtime_error(path.string() + ": cannot be written");
    return relative;
}

}  // namespace

std::string WritePage(const fs::path& packDir, const std::string& name, const desktop::Picture& art,
                      const std::string& source, const SegmentOptions& options) {
    if (art.width < 1 || art.height < 1 || art.width > kMaxSide || art.height > kMaxSide) {
        throw std::runtime_error(source + ": the picture is " + std::to_string(art.width) + "x" +
                                 std::to_string(art.height) + ", not 1 to " + std::to_string(kMaxSide) +
                                 " pixels a side");
    }
    const Segmentation segmentation = Segment(art, options);
    // Checked before any folder is made, so refused art leaves nothing in the pack.
    if (segmentation.regions.empty()) {
        throw std::runtime_error(source +
                                 ": the picture encloses no region to colour (its lines must close "
                                 "round at least one area of paper that does not reach the edge)");
    }
    const std::string folder = std::string(kBookFolder) + "/" + name;
    fs::create_directories(packDir / folder);
    desktop::SavePng((packDir / folder / "outline.png").string(), OutlineOf(art));

    nlohmann::json parts = nlohmann::json::array();
    for (std::size_t i = 0; i < segmentation.regions.size(); ++i) {
        const Region& region = segmentation.regions[i];
        const std::string mask = folder + "/" + Numbered("part-%02zu.png", i + 1);
        desktop::SavePng((packDir / mask).string(), MaskPicture(region));
        // Regions come in the order of their first pixel, row by row from the top, so region 0
        // becomes Part-01 with sortingOrder 0.
        parts.push_back({{"name", Numbered("Part-%02zu", i + 1)},
                         {"mask", mask},
                         {"left", region.left},
                         {"top", region.top},
                         {"sortingOrder", static_cast<int>(i)}});
    }
    return WriteJson(packDir, folder + "/picture.json",
                     {{"name", name}, {"outline", folder + "/outline.png"}, {"parts", parts}});
}

std::string WriteBlankPage(const fs::path& packDir, int size) {
    const std::string name = "FreeArea";
    const std::string folder = std::string(kBookFolder) + "/" + name;
    fs::create_directories(packDir / folder);
    // The cast makes the product a size_t one; 768 a side takes 2,359,296 bytes, all zero, which
    // is clear.
    const desktop::Picture blank{size, size,
                                 std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 0)};
    desktop::SavePng((packDir / folder / "outline.png").string(), blank);
    // The parts key must be present even when empty, because the pixel count reads it with at(),
    // which throws if it is missing.
    return WriteJson(
        packDir, folder + "/picture.json",
        {{"name", name}, {"outline", folder + "/outline.png"}, {"parts", nlohmann::json::array()}});
}

}  // namespace lineart
