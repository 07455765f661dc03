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
        const float radius = (i % 2 == 0 ? 0.48f : 0.2f) * static_cast<float>(size);
        const double angle = std::numbers::pi / 2 + i * std::numbers::pi / 5;
        corners.push_back({centre + radius * static_cast<float>(std::cos(angle)),
                           centre + radius * static_cast<float>(std::sin(angle))});
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            bool inside = false;
            for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                const auto& a = corners[i];
                const auto& b = corners[j];
                if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
            }
            if (inside) texture->SetPixel(x, y, color);
        }
    }
    texture->Apply();
    return engine::Sprite::Create(texture, 100, "star");
}
