/*
 * Draws a star into a new square texture and wraps it in a sprite. It sets ten corners around the
 * centre, tests sample points of each pixel against that polygon, and stores the covered share as
 * the pixel's alpha.
 */
#include "scenes/star_sprite.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/texture.h"

std::shared_ptr<engine::Sprite> MakeStarSprite(engine::Color color, int size) {
    auto texture = std::make_shared<engine::Texture>(size, size, "star");
    texture->Fill(engine::Color(0, 0, 0, 0));
    std::vector<engine::Vector2> corners;
    const float centre = size / 2.0f;
    for (int i = 0; i < 10; ++i) {
        // Even corners are tips and odd ones notches. At size 96 the radii are 46.08 and 19.2
        // around a centre of 48, so the tips stay inside the texture.
        const float radius = (i % 2 == 0 ? 0.48f : 0.2f) * static_cast<float>(size);
        const double angle = std::numbers::pi / 2 + i * std::numbers::pi / 5;
        corners.push_back({centre + radius * static_cast<float>(std::cos(angle)),
                           centre + radius * static_cast<float>(std::sin(angle))});
    }
    const auto inside = [&corners](float px, float py) {
        bool in = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const auto& a = corners[i];
            const auto& b = corners[j];
            // Each edge crossed to the right of the point flips the answer, so an odd count means
            // inside. The first test also rejects level edges, which would divide by zero.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    // Each pixel takes the share of a 4x4 grid of samples that falls inside, so the star's edges
    // are smooth at any size.
    constexpr int kSamples = 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
                    if (inside(px, py)) ++covered;
                }
            }
            if (covered == 0) continue;
            engine::Color pixel = color;
            // Scales the colour's own alpha: 8 of 16 samples halve it.
            pixel.a *= static_cast<float>(covered) / (kSamples * kSamples);
            texture->SetPixel(x, y, pixel);
        }
    }
    texture->Apply();
    return engine::Sprite::Create(texture, 100, "star");
}
