#pragma once
// The pictures the render benchmarks draw, shared with the peer-library benchmarks so both stroke
// the same polylines: a 720x1280 portrait frame at 100 pixels per world unit, centred on the
// origin, with random-walk strokes 12 pixels wide, round caps and joins.

#include <random>
#include <vector>

#include "platform/math.h"

namespace bench {

inline constexpr int kFrameWidth = 720;
inline constexpr int kFrameHeight = 1280;
inline constexpr float kPixelsPerUnit = 100;
inline constexpr float kStrokeWidthPixels = 12;
inline constexpr float kWideStepPixels = 8;

struct Polyline {
    std::vector<engine::Vector2> points;  // world units
    engine::Color color;
};

// `count` random walks of `points` points, each with its own opaque colour, each step at most
// `stepPixels` pixels along each axis.
inline std::vector<Polyline> RandomWalks(int count, int points, unsigned seed, float stepPixels = 5) {
    std::mt19937 random(seed);
    const float reach = stepPixels / kPixelsPerUnit;
    std::uniform_real_distribution<float> x(-3.4f, 3.4f), y(-6.2f, 6.2f), step(-reach, reach), hue(0, 1);
    std::vector<Polyline> lines(static_cast<std::size_t>(count));
    for (Polyline& line : lines) {
        engine::Vector2 at{x(random), y(random)};
        for (int p = 0; p < points; ++p) {
            at += engine::Vector2(step(random), step(random));
            line.points.push_back(at);
        }
        line.color = engine::Color(hue(random), hue(random), hue(random));
    }
    return lines;
}

// Target pixels from the top left, as image libraries place them.
inline engine::Vector2 ToImagePixels(engine::Vector2 world) {
    return {kFrameWidth / 2.0f + world.x * kPixelsPerUnit, kFrameHeight / 2.0f - world.y * kPixelsPerUnit};
}

}  // namespace bench
