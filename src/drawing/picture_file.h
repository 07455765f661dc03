#pragma once
// One picture's drawing as it is kept between runs: its strokes (with the points the child drew
// and the look they were drawn with), stamps, part fills and undo history with its pointer. The
// bytes start with a mark and a version; reading checks every count against what is left.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace Quillon::Pictura::Logic {

struct PictureFile {
    static constexpr std::uint32_t kVersion = 1;

    struct Drip {
        engine::Vector3 from, to;  // in the drawing contents' space
        float startWidth = 0, endWidth = 0;
        int capVertices = 0;
        int sortingOrder = 0;
    };
    struct Look {
        float startWidth = 0, endWidth = 0, widthMultiplier = 1;
        std::vector<engine::GradientColorKey> colorKeys;
        std::vector<engine::GradientAlphaKey> alphaKeys;
        std::uint8_t gradientMode = 0;
        int capVertices = 0, cornerVertices = 0;
        std::uint8_t textureMode = 0;
        std::string shader;
        std::string texture;  // a kept picture's key, empty for none
    };
    struct Drawn {
        enum class Kind : std::uint8_t { Line = 0, Stamp = 1 };
        Kind kind = Kind::Line;
        bool active = true;
        int sortingOrder = 0;
        int layer = 0;
        // What the child picked.
        std::string tool, content;
        float thickness = 0;
        // Line: the points as drawn, smoothed again when read; a dot is a tap of a round tool.
        std::vector<engine::Vector3> points;
        bool smoothed = true;
        bool dot = false;
        Look look;
        std::vector<Drip> drips;
        // Stamp.
        std::string picture;
        engine::Color color = engine::Color::white();
        engine::Vector3 position, scale = engine::Vector3::one();
        float tilt = 0;  // degrees about z
    };
    struct Part {
        std::string name;
        engine::Color tableColor = engine::Color::white();  // the newest fill
        int tableSortingOrder = 0;
        engine::Color shownColor = engine::Color::white();  // what the child sees now
        int shownSortingOrder = 0;
        bool hasTableOrder = true;
    };
    struct Step {
        std::uint8_t type = 0;  // History::Element::EType
        int target = 0;         // index into drawn (object steps) or parts (colour steps)
        engine::Color color;
        int sortingOrder = 0;
    };

    std::vector<Part> parts;
    int currentSortingOrder = 0;
    int lastPartSortingOrder = 0;
    std::vector<Drawn> drawn;
    std::vector<Step> steps;
    int pointer = -1;
};

std::string EncodePictureFile(const PictureFile& file);
// The picture, or nullopt with `problem` naming what is wrong.
std::optional<PictureFile> DecodePictureFile(const std::string& bytes, std::string& problem);

}  // namespace Quillon::Pictura::Logic
