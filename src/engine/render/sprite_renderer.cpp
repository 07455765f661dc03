/*
 * Turns a sprite into one textured quad in the world, both to measure it and to draw it. The
 * corners are laid out around the pivot in local space, then placed by the object's transform;
 * drawing also projects them through the camera. Measuring and drawing share the same corner code,
 * so the bounds match what is drawn.
 */
#include "platform/render/sprite_renderer.h"

#include <array>

#include "engine/render/affine2d.h"
#include "platform/render/camera.h"
#include "platform/render/draw_target.h"

namespace engine {

namespace {
struct Corner {
    Vector2 local;
    Vector2 uv;
};

// Bottom left, bottom right, top right, top left.
std::array<Corner, 4> Corners(const Sprite& sprite, bool flipX, bool flipY) {
    const Vector2 size = sprite.worldSize();
    const Vector2 pivot = sprite.pivot();
    // The pivot is the local origin: a width of 2 with pivot x 0.25 runs from -0.5 to 1.5.
    float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
    float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
    // Negating the positions while the texture coordinates stay put mirrors the picture about the
    // pivot, so that same width then runs from 0.5 to -1.5.
    if (flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY) {
        y0 = -y0;
        y1 = -y1;
    }
    const Rect uv = sprite.uvRect();
    return {{{{x0, y0}, {uv.xMin(), uv.yMin()}},
             {{x1, y0}, {uv.xMax(), uv.yMin()}},
             {{x1, y1}, {uv.xMax(), uv.yMax()}},
             {{x0, y1}, {uv.xMin(), uv.yMax()}}}};
}
}  // namespace

Bounds SpriteRenderer::bounds() const {
    const Vector3 position = transform() ? transform()->position() : Vector3::zero();
    if (!sprite || !transform()) return {position, Vector3::zero()};
    const Affine2D placement = Affine2D::Of(*transform());
    // The box starts at a real corner, so it holds no point outside the quad's own extent.
    Bounds box(Vector3(placement.Apply(Corners(*sprite, flipX, flipY)[0].local)), Vector3::zero());
    for (const Corner& corner : Corners(*sprite, flipX, flipY))
        box.Encapsulate(placement.Apply(corner.local));
    // The corners are placed in 2D, so the depth is taken from the transform.
    box.center.z = position.z;
    return box;
}

void SpriteRenderer::Draw(DrawTarget& target, const Camera& camera) {
    if (!sprite || !transform()) return;
    const Affine2D placement = Affine2D::Of(*transform());
    const ScreenProjection screen = camera.projection();
    const Color tint = ResolveColor(color);
    std::vector<Vertex2D> vertices;
    vertices.reserve(4);
    for (const Corner& corner : Corners(*sprite, flipX, flipY)) {
        vertices.push_back({screen.Apply(placement.Apply(corner.local)), tint, corner.uv});
    }
    static const std::vector<int> quad{0, 1, 2, 0, 2, 3};
    target.DrawGeometry(ResolveTexture(sprite->texture().get()), vertices, quad);
}

}  // namespace engine
