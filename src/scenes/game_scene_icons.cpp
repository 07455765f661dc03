// The drawing screen's icons, painted at run time. Contents: the unit-square sketch and the cache;
// the line tools (pencil, crayon, marker, brushes); bucket and hand; the stamps; the cursor and the
// pattern tile; the command icons; the shared discs, ring, page and rounded square.

#include "scenes/game_scene_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/texture.h"

using namespace engine;

namespace game_icons {

namespace {
// Side in pixels of most pictures here. Shapes are given as shares of the side, so they scale with
// it, but the Rect that Finish hands to the Sprite grows too while its 100.0f stays fixed.
constexpr int kIconSize = 128;

// A picture painted in unit coordinates (0..1, y up) with 4x4 samples per pixel.
class Sketch {
public:
    // Starts fully transparent, because Blend mixes each new shape with what the pixel already
    // holds. Shapes therefore stack in call order, later ones on top.
    explicit Sketch(int size) : size_(size), texture_(std::make_shared<Texture>(size, size)) {
        texture_->Fill(Color(0, 0, 0, 0));
    }

    using Inside = std::function<bool(float, float)>;

    // Tests 16 points in each pixel and uses the share that falls inside as coverage, which
    // smooths the edges: 8 hits give half the colour's alpha. The bounds only limit the pixels
    // visited, but a shape reaching beyond them is cut off. Without bounds a 128-pixel picture
    // costs 128 * 128 * 16 = 262144 calls of `inside`.
    void Paint(const Inside& inside, Color color, float minX = 0, float minY = 0, float maxX = 1,
               float maxY = 1) {
        // One pixel is added on each side so that the cast to int cannot drop a partly covered
        // edge. For 0.38 to 0.62 at size 128 the cast gives 48 and 79, so columns 47 to 80 are
        // visited. The clamps let shapes run over the border of the picture.
        const int x0 = std::max(0, static_cast<int>(minX * size_) - 1);
        const int y0 = std::max(0, static_cast<int>(minY * size_) - 1);
        const int x1 = std::min(size_ - 1, static_cast<int>(maxX * size_) + 1);
        const int y1 = std::min(size_ - 1, static_cast<int>(maxY * size_) + 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        // The half step puts the four samples at 0.125, 0.375, 0.625 and 0.875 of
                        // the pixel, evenly spread and never on the pixel's own border.
                        const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4) /
                                        static_cast<float>(size_);
                        const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4) /
                                        static_cast<float>(size_);
                        if (inside(u, v)) ++hits;
                    }
                }
                // Untouched pixels are skipped, so the widened bounds change nothing outside the
                // shape.
                if (hits) Blend(x, y, color, static_cast<float>(hits) / 16);
            }
        }
    }

    // The corners may run in either direction, since InPolygon only counts crossings. The bounds
    // start inverted (1 to 0) and grow with each point; for an empty list they stay inverted and
    // nothing is painted.
    void Polygon(std::vector<Vector2> points, Color color) {
        float minX = 1, minY = 1, maxX = 0, maxY = 0;
        for (const auto& p : points) {
            minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x),
            maxY = std::max(maxY, p.y);
        }
        Paint([points](float u, float v) { return InPolygon(points, u, v); }, color, minX, minY, maxX, maxY);
    }
    void Circle(Vector2 c, float r, Color color) {
        Paint([c, r](float u, float v) { return (u - c.x) * (u - c.x) + (v - c.y) * (v - c.y) <= r * r; },
              color, c.x - r, c.y - r, c.x + r, c.y + r);
    }
    // A line with round ends: every point within r of the segment. The ends reach r beyond a and
    // b, so a stroke up to y 0.86 with r 0.025 ends at 0.885. Two capsules that share an end point
    // join without a notch.
    void Capsule(Vector2 a, Vector2 b, float r, Color color) {
        Paint(
            [a, b, r](float u, float v) {
                return SegmentDistance(a, b, {u, v}) <= r;
            },
            color, std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
            std::max(a.y, b.y) + r);
    }
    // Takes two opposite corners, not a corner and a size.
    void Box(float x0, float y0, float x1, float y1, Color color) {
        Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, color);
    }
    // Clears what lies inside, for cut-outs.
    void EraseCircle(Vector2 c, float r) {
        // Works on all that has been painted so far, so the shape to be cut must come first and
        // anything that should survive must come later.
        for (int y = 0; y < size_; ++y) {
            for (int x = 0; x < size_; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size_) - c.x;
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size_) - c.y;
                // Distance from the circle's edge in pixels, negative inside. Alpha is multiplied
                // by it, clamped to 0..1: inside becomes clear, a pixel 0.25 outside keeps a
                // quarter of its alpha, and from 1 pixel outwards nothing changes. This gives a
                // soft edge from one sample per pixel.
                const float d =
                    std::sqrt(u * u + v * v) * static_cast<float>(size_) - r * static_cast<float>(size_);
                if (d >= 1) continue;
                Color pixel = texture_->GetPixel(x, y);
                pixel.a *= std::clamp(d, 0.0f, 1.0f);
                texture_->SetPixel(x, y, pixel);
            }
        }
    }

    // The last step of each drawing: it applies the painted pixels, then wraps the texture in a
    // sprite. The pivot is in the same unit coordinates as the shapes, so tools pass the point of
    // their tip. The sprite shares the sketch's texture and keeps it alive after the Sketch is
    // gone.
    std::shared_ptr<Sprite> Finish(const std::string& name, Vector2 pivot = {0.5f, 0.5f}) {
        texture_->Apply();
        return std::make_shared<Sprite>(
            texture_, Rect(0, 0, static_cast<float>(size_), static_cast<float>(size_)), pivot, 100.0f, name);
    }
    // Gives access to texture settings that the painting methods don't cover, such as the wrap
    // mode of PatternTile.
    const std::shared_ptr<Texture>& texture() const { return texture_; }

private:
    static bool InPolygon(const std::vector<Vector2>& points, float u, float v) {
        bool inside = false;
        // Even-odd rule: counts the edges crossed by a ray running right from the point, and an
        // odd count means inside. j trails i by one and starts at the last point, which closes the
        // outline without repeating the first corner.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto& a = points[i];
            const auto& b = points[j];
            // One end must be above v and the other not. That counts a corner shared by two edges
            // correctly and skips level edges, so b.y - a.y is never zero in the division.
            if ((a.y > v) != (b.y > v) && u < (b.x - a.x) * (v - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside;
    }
    static float SegmentDistance(Vector2 a, Vector2 b, Vector2 p) {
        const Vector2 ab = b - a;
        // This is the squared length, which is what the projection has to be divided by. When a
        // equals b it is 0, t stays 0 and the result is the distance to a, so such a capsule
        // becomes a circle.
        const float length = ab.sqrMagnitude();
        const float t = length > 0 ? std::clamp(Vector2::Dot(p - a, ab) / length, 0.0f, 1.0f) : 0;
        return (p - (a + ab * t)).magnitude();
    }
    // Lays the colour over the pixel, with colours stored not multiplied by alpha. Half coverage
    // on a clear pixel gives out = 0.5 and the full colour, (1 * 0.5 + 0) / 0.5 = 1, so edges
    // don't darken towards the black the texture was filled with.
    void Blend(int x, int y, Color color, float coverage) {
        const float alpha = color.a * coverage;
        const Color under = texture_->GetPixel(x, y);
        const float out = alpha + under.a * (1 - alpha);
        // Both layers are clear here, and mix would divide by zero.
        if (out <= 0) return;
        auto mix = [&](float top, float bottom) {
            return (top * alpha + bottom * under.a * (1 - alpha)) / out;
        };
        texture_->SetPixel(x, y,
                           Color(mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), out));
    }

    int size_;
    std::shared_ptr<Texture> texture_;
};

// Scales the channels towards black for factors below 1 and leaves alpha alone.
Color Shade(Color c, float factor) { return Color(c.r * factor, c.g * factor, c.b * factor, c.a); }
Color Tint(Color c, float amount) {
    return Color(c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a);
}

const Color kInk = Color::FromBytes(60, 50, 70);
const Color kWood = Color::FromBytes(240, 200, 150);
const Color kMetal = Color::FromBytes(180, 185, 195);
const Color kHandle = Color::FromBytes(170, 110, 60);

// Pictures are drawn once per run and colour: every visit of the screen reuses them.
template <class Key>
std::shared_ptr<Sprite> Cached(const Key& key, const std::function<std::shared_ptr<Sprite>()>& draw) {
    // One map exists per Key type, shared by all callers using that type. Their keys must
    // therefore differ from each other, or one caller receives another's picture. Entries are
    // never removed, and callers get the same Sprite object, so changing it changes it for every
    // user.
    static std::map<Key, std::shared_ptr<Sprite>> cache;
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    // The picture is drawn before the assignment touches the map, so a draw that throws leaves no
    // empty entry behind.
    return cache[key] = draw();
}

// r is the corner radius as a share of the side. Two overlapping bars form a cross that leaves
// only four r by r corners open, and a circle of the same radius fills each one.
std::shared_ptr<Sprite> RoundedSquareOf(int size, float r, const std::string& name) {
    Sketch s(size);
    s.Box(r, 0, 1 - r, 1, Color::white());
    s.Box(0, r, 1, 1 - r, Color::white());
    for (Vector2 c : {Vector2{r, r}, Vector2{1 - r, r}, Vector2{r, 1 - r}, Vector2{1 - r, 1 - r}})
        s.Circle(c, r, Color::white());
    return s.Finish(name);
}

// Colours are keyed in byte steps, because raw floats that differ by a rounding error would each
// get a picture of their own. 0.5 becomes 128, since 127.5 rounds up. Colours that land on the
// same bytes share the picture drawn for the first of them.
std::tuple<int, int, int, int> KeyOf(Color c) {
    auto byte = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

std::shared_ptr<Sprite> DrawPencil(Color c) {
    Sketch s(kIconSize);
    s.Box(0.38f, 0.14f, 0.62f, 0.66f, c);
    s.Box(0.46f, 0.14f, 0.54f, 0.66f, Tint(c, 0.3f));
    // The band reaches 0.15 and so covers the start of the body at 0.14, which avoids a
    // see-through seam between two soft edges.
    s.Box(0.38f, 0.08f, 0.62f, 0.15f, kMetal);
    s.Capsule({0.44f, 0.05f}, {0.56f, 0.05f}, 0.04f, Color::FromBytes(250, 150, 170));
    s.Polygon({{0.38f, 0.66f}, {0.62f, 0.66f}, {0.5f, 0.95f}}, kWood);
    // The lead repeats the top of the wooden cone. At 0.835 the cone is about 0.0476 wide on
    // either side of the middle and the lead takes 0.045, so it stays inside the wood's outline.
    s.Polygon({{0.455f, 0.835f}, {0.545f, 0.835f}, {0.5f, 0.95f}}, c);
    // The pivot is the point of the lead; if the cone's height changes, this has to follow.
    return s.Finish("pencil", {0.5f, 0.95f});
}

std::shared_ptr<Sprite> DrawCrayon(Color c) {
    Sketch s(kIconSize);
    s.Box(0.34f, 0.06f, 0.66f, 0.7f, c);
    // The lighter wrapper goes on before the two dark stripes, which would vanish beneath it
    // otherwise.
    s.Box(0.34f, 0.2f, 0.66f, 0.56f, Tint(c, 0.55f));
    s.Box(0.34f, 0.26f, 0.66f, 0.29f, Shade(c, 0.8f));
    s.Box(0.34f, 0.47f, 0.66f, 0.5f, Shade(c, 0.8f));
    s.Polygon({{0.34f, 0.7f}, {0.66f, 0.7f}, {0.58f, 0.9f}, {0.42f, 0.9f}}, c);
    s.Box(0.44f, 0.88f, 0.56f, 0.93f, Shade(c, 0.85f));
    return s.Finish("crayon", {0.5f, 0.93f});
}

std::shared_ptr<Sprite> DrawMarker(Color c) {
    Sketch s(kIconSize);
    // The round lower end reaches 0.12 - 0.15 = -0.03, slightly below the picture, and Paint cuts
    // it at the border. The upper end reaches 0.77, so the grey neck starting at 0.7 is painted
    // over it.
    s.Capsule({0.5f, 0.12f}, {0.5f, 0.62f}, 0.15f, Color::FromBytes(235, 235, 240));
    s.Box(0.35f, 0.3f, 0.65f, 0.5f, c);
    s.Polygon({{0.38f, 0.7f}, {0.62f, 0.7f}, {0.56f, 0.84f}, {0.44f, 0.84f}},
              Color::FromBytes(120, 120, 130));
    s.Polygon({{0.44f, 0.84f}, {0.56f, 0.84f}, {0.53f, 0.95f}, {0.47f, 0.95f}}, c);
    return s.Finish("marker", {0.5f, 0.95f});
}

// Draws three tools from one shape: `pattern` widens the bristles and adds light dots, `drips`
// adds two running drops beside them. The callers set at most one flag; with both set, both extras
// would be drawn and the name would be the drip brush's.
std::shared_ptr<Sprite> DrawBrush(Color c, bool drips, bool pattern) {
    Sketch s(kIconSize);
    s.Capsule({0.5f, 0.06f}, {0.5f, 0.44f}, 0.065f, kHandle);
    s.Box(0.41f, 0.44f, 0.59f, 0.58f, kMetal);
    const float half = pattern ? 0.14f : 0.1f;
    s.Polygon({{0.5f - half, 0.58f},
               {0.5f + half, 0.58f},
               {0.5f + half * 0.7f, 0.78f},
               {0.5f, 0.96f},
               {0.5f - half * 0.7f, 0.78f}},
              c);
    if (pattern) {
        s.Circle({0.46f, 0.68f}, 0.025f, Tint(c, 0.7f));
        s.Circle({0.55f, 0.76f}, 0.025f, Tint(c, 0.7f));
        s.Circle({0.47f, 0.84f}, 0.02f, Tint(c, 0.7f));
    }
    if (drips) {
        s.Capsule({0.3f, 0.72f}, {0.3f, 0.6f}, 0.03f, c);
        s.Circle({0.3f, 0.56f}, 0.045f, c);
        s.Capsule({0.72f, 0.74f}, {0.72f, 0.66f}, 0.025f, c);
        s.Circle({0.72f, 0.62f}, 0.04f, c);
    }
    return s.Finish(drips ? "drip brush" : (pattern ? "pattern brush" : "brush"), {0.5f, 0.96f});
}
// A band of a ring between two radii, from angle `from` to `to` (radians, anticlockwise from
// the right): the curved arrows and the Wi-Fi sign.
void Arc(Sketch& s, Vector2 c, float inner, float outer, float from, float to, Color color) {
    s.Paint(
        [=](float u, float v) {
            // `from` must lie between -pi and pi, as atan2 returns angles in that range and only
            // one turn is added below. `to` may go beyond pi.
            const float d = std::hypot(u - c.x, v - c.y);
            if (d < inner || d > outer) return false;
            float a = std::atan2(v - c.y, u - c.x);
            // Lets a band pass the left side, where atan2 jumps from pi to -pi. For a band from
            // 0.6 pi to 2.35 pi, a point at 0.25 pi becomes 2.25 pi and is inside, while one at
            // 0.5 pi becomes 2.5 pi and falls in the gap.
            if (a < from) a += 2 * std::numbers::pi_v<float>;
            return a >= from && a <= to;
        },
        color, c.x - outer, c.y - outer, c.x + outer, c.y + outer);
}

void Star(Sketch& s, Vector2 c, float r, Color color) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up, with even ones on the outer radius
        // and odd ones on the inner. This gives five points with one at the top.
        const float a = std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        const float radius = i % 2 == 0 ? r : r * 0.42f;
        points.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
    }
    s.Polygon(points, color);
}

// The white signs of the menu's, the story screen's, the album's and the dialogs' buttons.
void DrawSign(Sketch& s, Command command) {
    const Color white = Color::white();
    constexpr float pi = std::numbers::pi_v<float>;
    switch (command) {
        case Command::Home:
            s.Polygon({{0.5f, 0.86f}, {0.1f, 0.5f}, {0.9f, 0.5f}}, white);
            s.Box(0.22f, 0.14f, 0.78f, 0.52f, white);
            // The door is painted over the finished white wall, so it has to come after it.
            s.Box(0.42f, 0.14f, 0.58f, 0.38f, Color::FromBytes(240, 150, 90));
            break;
        case Command::Album:
            for (float x : {0.16f, 0.54f})
                for (float y : {0.16f, 0.54f}) s.Box(x, y, x + 0.3f, y + 0.3f, white);
            break;
        case Command::Previous:
            s.Polygon({{0.72f, 0.14f}, {0.72f, 0.86f}, {0.18f, 0.5f}}, white);
            break;
        case Command::Next:
            s.Polygon({{0.28f, 0.14f}, {0.28f, 0.86f}, {0.82f, 0.5f}}, white);
            break;
        case Command::Undo:
            // Leaves the lower left quarter open. Redo is the exact mirror image, x becoming 1 - x
            // and the angles pi - a, so a change to one sign needs the same change in the other.
            Arc(s, {0.52f, 0.42f}, 0.2f, 0.32f, -pi / 2, pi, white);
            s.Polygon({{0.06f, 0.46f}, {0.34f, 0.46f}, {0.2f, 0.7f}}, white);
            break;
        case Command::Redo:
            Arc(s, {0.48f, 0.42f}, 0.2f, 0.32f, 0, 1.5f * pi, white);
            s.Polygon({{0.66f, 0.46f}, {0.94f, 0.46f}, {0.8f, 0.7f}}, white);
            break;
        case Command::Play:
            s.Circle({0.5f, 0.5f}, 0.42f, white);
            s.Polygon({{0.4f, 0.28f}, {0.4f, 0.72f}, {0.74f, 0.5f}}, Color::FromBytes(240, 110, 70));
            break;
        case Command::Replay:
            Arc(s, {0.5f, 0.48f}, 0.22f, 0.34f, pi * 0.6f, pi * 2.35f, white);
            s.Polygon({{0.18f, 0.82f}, {0.44f, 0.9f}, {0.36f, 0.62f}}, white);
            break;
        case Command::List:
            for (float x : {0.22f, 0.5f, 0.78f})
                for (float y : {0.22f, 0.5f, 0.78f}) s.Circle({x, y}, 0.1f, white);
            break;
        case Command::Star:
            Star(s, {0.5f, 0.48f}, 0.44f, Color::FromBytes(255, 205, 40));
            break;
        case Command::More:
            for (float x : {0.14f, 0.54f})
                for (float y : {0.14f, 0.54f}) s.Box(x, y, x + 0.32f, y + 0.32f, white);
            // Paints the upper right of the four squares again in yellow; its corners must match
            // the loop's, 0.54 and 0.54 + 0.32 = 0.86.
            s.Box(0.54f, 0.54f, 0.86f, 0.86f, Color::FromBytes(255, 205, 40));
            break;
        case Command::Yes:
            s.Capsule({0.16f, 0.5f}, {0.4f, 0.24f}, 0.08f, white);
            s.Capsule({0.4f, 0.24f}, {0.84f, 0.78f}, 0.08f, white);
            break;
        case Command::No:
        case Command::Close:
            s.Capsule({0.22f, 0.22f}, {0.78f, 0.78f}, 0.08f, white);
            s.Capsule({0.22f, 0.78f}, {0.78f, 0.22f}, 0.08f, white);
            break;
        case Command::ThumbUp: {
            const Color skin = Color::FromBytes(255, 200, 120);
            s.Box(0.12f, 0.12f, 0.3f, 0.56f, Color::FromBytes(70, 130, 220));
            s.Box(0.34f, 0.12f, 0.8f, 0.58f, skin);
            s.Capsule({0.42f, 0.56f}, {0.52f, 0.88f}, 0.08f, skin);
            for (float y : {0.2f, 0.32f, 0.44f}) s.Capsule({0.66f, y}, {0.84f, y}, 0.06f, skin);
            break;
        }
        case Command::Wifi: {
            const Color blue = Color::FromBytes(70, 130, 220);
            s.Circle({0.5f, 0.16f}, 0.08f, blue);
            // Three bands 0.09 thick, each spanning the quarter turn from 45 to 135 degrees, so
            // they open upwards above the dot. The largest tops out at 0.12 + 0.7 = 0.82.
            for (float r : {0.3f, 0.5f, 0.7f}) Arc(s, {0.5f, 0.12f}, r - 0.09f, r, pi / 4, 3 * pi / 4, blue);
            break;
        }
        case Command::Music:
            s.Circle({0.36f, 0.26f}, 0.14f, white);
            s.Box(0.44f, 0.26f, 0.52f, 0.84f, white);
            s.Polygon({{0.52f, 0.84f}, {0.78f, 0.7f}, {0.78f, 0.58f}, {0.52f, 0.7f}}, white);
            break;
        case Command::Sound:
            s.Box(0.14f, 0.38f, 0.32f, 0.62f, white);
            s.Polygon({{0.3f, 0.38f}, {0.54f, 0.18f}, {0.54f, 0.82f}, {0.3f, 0.62f}}, white);
            Arc(s, {0.56f, 0.5f}, 0.14f, 0.2f, -pi / 3, pi / 3, white);
            Arc(s, {0.56f, 0.5f}, 0.26f, 0.32f, -pi / 3, pi / 3, white);
            break;
        // A command without a sign leaves the sketch clear, and CommandIcon then caches and
        // returns a fully transparent picture instead of failing.
        default:
            break;
    }
}
}  // namespace

std::shared_ptr<Sprite> LineToolIcon(LineTool tool, Color color) {
    // The first number tells the pictures of this key type apart. BucketIcon and PatternTile use
    // 100 and 200 in the same map, so no tool may take those values.
    return Cached(std::tuple{static_cast<int>(tool), KeyOf(color)}, [tool, color] {
        switch (tool) {
            case LineTool::Pencil:
                return DrawPencil(color);
            case LineTool::Crayon:
                return DrawCrayon(color);
            case LineTool::Marker:
                return DrawMarker(color);
            case LineTool::Brush:
                return DrawBrush(color, false, false);
            case LineTool::DripBrush:
                return DrawBrush(color, true, false);
            case LineTool::PatternBrush:
                return DrawBrush(color, false, true);
        }
        // Reached only for a value that matches none of the cases; the caller still gets a usable
        // picture.
        return DrawPencil(color);
    });
}

std::shared_ptr<Sprite> BucketIcon(Color color) {
    return Cached(std::tuple{100, KeyOf(color)}, [color] {
        Sketch s(kIconSize);
        s.Capsule({0.28f, 0.62f}, {0.5f, 0.86f}, 0.025f, kInk);
        s.Capsule({0.5f, 0.86f}, {0.72f, 0.62f}, 0.025f, kInk);
        s.Polygon({{0.22f, 0.62f}, {0.78f, 0.62f}, {0.7f, 0.12f}, {0.3f, 0.12f}}, kMetal);
        // The paint follows the slanted sides: at y 0.5 the metal's left edge is at 0.22 + 0.08 *
        // 0.12 / 0.5 = 0.239, close to the band's 0.24. The run and drop below hang from this
        // band.
        s.Polygon({{0.22f, 0.62f}, {0.78f, 0.62f}, {0.76f, 0.5f}, {0.24f, 0.5f}}, color);
        s.Capsule({0.7f, 0.56f}, {0.7f, 0.36f}, 0.035f, color);
        s.Circle({0.7f, 0.32f}, 0.05f, color);
        s.Box(0.3f, 0.2f, 0.7f, 0.24f, Shade(kMetal, 0.85f));
        return s.Finish("bucket");
    });
}

std::shared_ptr<Sprite> EraserIcon() {
    // Pictures without a colour are keyed by a plain name. All string keys share one map, so each
    // name may be used by one function only.
    return Cached(std::string("eraser"), [] {
        Sketch s(kIconSize);
        const Color rubber = Color::FromBytes(250, 150, 170);
        s.Polygon({{0.3f, 0.1f}, {0.7f, 0.1f}, {0.7f, 0.62f}, {0.3f, 0.62f}}, Color::FromBytes(70, 130, 220));
        s.Polygon({{0.3f, 0.62f}, {0.7f, 0.62f}, {0.66f, 0.93f}, {0.34f, 0.93f}}, rubber);
        s.Box(0.3f, 0.6f, 0.7f, 0.64f, Shade(rubber, 0.8f));
        return s.Finish("eraser", {0.5f, 0.93f});
    });
}

std::shared_ptr<Sprite> HandIcon() {
    return Cached(std::string("hand"), [] {
        Sketch s(kIconSize);
        const Color skin = Color::FromBytes(255, 205, 160);
        s.Capsule({0.5f, 0.3f}, {0.5f, 0.45f}, 0.2f, skin);
        const float xs[] = {0.36f, 0.46f, 0.56f, 0.66f};
        const float tops[] = {0.74f, 0.82f, 0.8f, 0.7f};
        // The fingers start at 0.45, inside the palm, which reaches up to 0.65, so their lower
        // round ends don't show.
        for (int i = 0; i < 4; ++i) s.Capsule({xs[i], 0.45f}, {xs[i], tops[i]}, 0.048f, skin);
        s.Capsule({0.3f, 0.4f}, {0.17f, 0.56f}, 0.05f, skin);
        s.Box(0.3f, 0.04f, 0.7f, 0.16f, Color::FromBytes(120, 170, 240));
        return s.Finish("hand");
    });
}

// The main colour of each stamp. StampIcon adds fixed colours for details, and for the house this
// colour is just the roof.
Color StampColor(StampPicture picture) {
    switch (picture) {
        case StampPicture::Star:
            return Color::FromBytes(255, 200, 30);
        case StampPicture::Heart:
            return Color::FromBytes(235, 50, 80);
        case StampPicture::Flower:
            return Color::FromBytes(245, 110, 190);
        case StampPicture::Sun:
            return Color::FromBytes(255, 160, 20);
        case StampPicture::Moon:
            return Color::FromBytes(250, 225, 110);
        case StampPicture::Cloud:
            return Color::FromBytes(120, 190, 250);
        case StampPicture::Fish:
            return Color::FromBytes(40, 140, 240);
        case StampPicture::House:
            return Color::FromBytes(210, 70, 50);
    }
    return Color::white();
}

std::shared_ptr<Sprite> StampIcon(StampPicture picture) {
    // The bare int is a key type no other function here uses, so the picture's number needs no
    // extra mark.
    return Cached(static_cast<int>(picture), [picture] {
        Sketch s(kIconSize);
        const Color c = StampColor(picture);
        switch (picture) {
            case StampPicture::Star: {
                std::vector<Vector2> corners;
                for (int i = 0; i < 10; ++i) {
                    const float r = i % 2 == 0 ? 0.46f : 0.2f;
                    const double a = std::numbers::pi / 2 + i * std::numbers::pi / 5;
                    corners.push_back({0.5f + r * static_cast<float>(std::cos(a)),
                                       0.48f + r * static_cast<float>(std::sin(a))});
                }
                s.Polygon(corners, c);
                break;
            }
            case StampPicture::Heart:
                s.Circle({0.34f, 0.62f}, 0.19f, c);
                s.Circle({0.66f, 0.62f}, 0.19f, c);
                s.Polygon({{0.16f, 0.56f}, {0.84f, 0.56f}, {0.5f, 0.1f}}, c);
                s.Circle({0.3f, 0.68f}, 0.05f, Tint(c, 0.6f));
                break;
            case StampPicture::Flower:
                s.Capsule({0.5f, 0.05f}, {0.5f, 0.4f}, 0.03f, Color::FromBytes(70, 170, 70));
                for (int i = 0; i < 6; ++i) {
                    const double a = i * std::numbers::pi / 3;
                    // Neighbouring petals have centres 0.2 apart and a radius of 0.14, so they
                    // overlap into a closed ring. They end 0.06 short of the middle, and the
                    // yellow disc of 0.12 covers that hole as well as the top of the stem.
                    s.Circle({0.5f + 0.2f * static_cast<float>(std::cos(a)),
                              0.58f + 0.2f * static_cast<float>(std::sin(a))},
                             0.14f, c);
                }
                s.Circle({0.5f, 0.58f}, 0.12f, Color::FromBytes(255, 210, 40));
                break;
            case StampPicture::Sun:
                for (int i = 0; i < 12; ++i) {
                    const double a = i * std::numbers::pi / 6;
                    const Vector2 d{static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
                    // Rays begin at 0.3 - 0.03 = 0.27 from the centre, leaving a thin clear gap
                    // around the disc of 0.25, and end at 0.47, just within the picture.
                    s.Capsule({0.5f + d.x * 0.3f, 0.5f + d.y * 0.3f},
                              {0.5f + d.x * 0.44f, 0.5f + d.y * 0.44f}, 0.03f, c);
                }
                s.Circle({0.5f, 0.5f}, 0.25f, Color::FromBytes(255, 210, 40));
                break;
            case StampPicture::Moon:
                s.Circle({0.46f, 0.5f}, 0.38f, c);
                // Cuts the crescent out of the full disc, opening to the upper right. The pixels
                // become clear, so the background shows through.
                s.EraseCircle({0.66f, 0.6f}, 0.3f);
                break;
            case StampPicture::Cloud:
                s.Circle({0.32f, 0.42f}, 0.17f, c);
                s.Circle({0.52f, 0.54f}, 0.22f, c);
                s.Circle({0.72f, 0.42f}, 0.16f, c);
                s.Box(0.32f, 0.25f, 0.72f, 0.45f, c);
                s.Circle({0.5f, 0.58f}, 0.12f, Tint(c, 0.5f));
                break;
            case StampPicture::Fish:
                // The tail goes first: its point at 0.62 lies under the body, whose right end is
                // near 0.74.
                s.Polygon({{0.62f, 0.5f}, {0.92f, 0.74f}, {0.92f, 0.26f}}, Shade(c, 0.8f));
                s.Paint(
                    [](float u, float v) {
                        // An ellipse with half axes of about 0.316 (the root of 0.1) and 0.2 (the
                        // root of 0.04). No bounds are passed, so the whole picture is tested.
                        return (u - 0.42f) * (u - 0.42f) / 0.1f + (v - 0.5f) * (v - 0.5f) / 0.04f <= 1;
                    },
                    c);
                s.Circle({0.24f, 0.55f}, 0.045f, Color::white());
                s.Circle({0.23f, 0.55f}, 0.022f, kInk);
                break;
            case StampPicture::House:
                s.Box(0.2f, 0.08f, 0.8f, 0.55f, Color::FromBytes(250, 220, 160));
                s.Polygon({{0.1f, 0.55f}, {0.9f, 0.55f}, {0.5f, 0.92f}}, c);
                s.Box(0.42f, 0.08f, 0.58f, 0.34f, Color::FromBytes(150, 90, 50));
                s.Box(0.26f, 0.36f, 0.38f, 0.48f, Color::FromBytes(130, 200, 250));
                s.Box(0.62f, 0.36f, 0.74f, 0.48f, Color::FromBytes(130, 200, 250));
                break;
        }
        return s.Finish("stamp");
    });
}

std::shared_ptr<Sprite> ArrowCursor() {
    return Cached(std::string("arrow"), [] {
        // Drawn pointing so that the cursor's own tilt of 300 degrees turns it to point up-left.
        Sketch s(kIconSize);
        // The result is -165 degrees; adding the tilt of 300 gives 135, which is up-left. If the
        // cursor's tilt changes, the 300 here must change with it.
        const double angle = (135.0 - 300.0) * std::numbers::pi / 180;
        const Vector2 tip{0.5f + 0.42f * static_cast<float>(std::cos(angle)),
                          0.5f + 0.42f * static_cast<float>(std::sin(angle))};
        // Measures from the tip: `along` goes back down the shaft and `across` to the side, so
        // at(0, 0) is the tip itself. The outlines can thus be written as if the arrow were not
        // turned.
        auto at = [&](float along, float across) {
            const float ca = static_cast<float>(std::cos(angle)), sa = static_cast<float>(std::sin(angle));
            return Vector2{tip.x - ca * along - sa * across, tip.y - sa * along + ca * across};
        };
        const std::vector<Vector2> outer{at(0, 0),         at(0.6f, 0.3f),    at(0.45f, 0.08f),
                                         at(0.75f, 0.08f), at(0.75f, -0.08f), at(0.45f, -0.08f),
                                         at(0.6f, -0.3f)};
        s.Polygon(outer, Color::white());
        // The same seven corners drawn slightly inwards, which leaves a white rim around the blue.
        const std::vector<Vector2> inner{at(0.06f, 0),     at(0.52f, 0.23f),  at(0.39f, 0.035f),
                                         at(0.7f, 0.035f), at(0.7f, -0.035f), at(0.39f, -0.035f),
                                         at(0.52f, -0.23f)};
        s.Polygon(inner, Color::FromBytes(70, 90, 220));
        // The pivot is the tip, about (0.094, 0.391), so the arrow turns around the point it
        // shows.
        return s.Finish("arrow", {tip.x, tip.y});
    });
}

std::shared_ptr<Sprite> PatternTile(Color color) {
    return Cached(std::tuple{200, KeyOf(color)}, [color] {
        Sketch s(64);
        // The stripes span the full width and the dots stay clear of both sides, so copies join
        // without a seam. The dots sit at 0.25 and 0.75, half a tile apart, which keeps their
        // spacing even across the joint. The strips above 0.9 and below 0.1 stay clear.
        s.Box(0, 0.1f, 1, 0.9f, color);
        s.Box(0, 0.42f, 1, 0.58f, Tint(color, 0.45f));
        s.Circle({0.25f, 0.26f}, 0.08f, Tint(color, 0.75f));
        s.Circle({0.75f, 0.74f}, 0.08f, Tint(color, 0.75f));
        s.texture()->wrapMode = WrapMode::Repeat;
        return s.Finish("pattern");
    });
}

std::shared_ptr<Sprite> CommandIcon(Command command) {
    // The 300 separates commands from DiscOfShare, which uses 400 with the same key type.
    return Cached(std::tuple{300, static_cast<int>(command)}, [command] {
        Sketch s(kIconSize);
        const Color white = Color::white();
        // Shared base of the three zoom signs: a blue disc on a white one leaves a rim of 0.08. It
        // must run before the plus, minus or dot, which are centred on the lens at (0.42, 0.58).
        auto magnifier = [&s, &white] {
            s.Circle({0.42f, 0.58f}, 0.27f, white);
            s.Circle({0.42f, 0.58f}, 0.19f, Color::FromBytes(110, 160, 240));
            s.Capsule({0.62f, 0.38f}, {0.84f, 0.16f}, 0.07f, white);
        };
        switch (command) {
            case Command::Trash:
                s.Box(0.26f, 0.1f, 0.74f, 0.7f, white);
                s.Box(0.18f, 0.72f, 0.82f, 0.8f, white);
                s.Box(0.4f, 0.8f, 0.6f, 0.88f, white);
                for (float x : {0.38f, 0.5f, 0.62f})
                    s.Capsule({x, 0.2f}, {x, 0.6f}, 0.025f, Color::FromBytes(230, 90, 90));
                break;
            case Command::Print:
                s.Box(0.3f, 0.62f, 0.7f, 0.88f, white);
                s.Box(0.12f, 0.3f, 0.88f, 0.64f, white);
                // The printed sheet overlaps the body from 0.3 to 0.4 and so must be painted after
                // it.
                s.Box(0.3f, 0.1f, 0.7f, 0.4f, Color::FromBytes(230, 230, 240));
                s.Circle({0.78f, 0.55f}, 0.04f, Color::FromBytes(90, 200, 110));
                break;
            case Command::ZoomIn:
                magnifier();
                s.Box(0.3f, 0.55f, 0.54f, 0.61f, white);
                s.Box(0.39f, 0.46f, 0.45f, 0.7f, white);
                break;
            case Command::ZoomOut:
                magnifier();
                s.Box(0.3f, 0.55f, 0.54f, 0.61f, white);
                break;
            case Command::ZoomReset:
                magnifier();
                s.Circle({0.42f, 0.58f}, 0.06f, white);
                break;
            case Command::BrushSize:
                s.Circle({0.22f, 0.5f}, 0.06f, white);
                s.Circle({0.45f, 0.5f}, 0.1f, white);
                s.Circle({0.74f, 0.5f}, 0.15f, white);
                break;
            default:
                // Every command not drawn above is passed on, so a new sign can be added in either
                // switch.
                DrawSign(s, command);
                break;
        }
        return s.Finish("command");
    });
}

std::shared_ptr<Sprite> Disc() {
    return Cached(std::string("disc"), [] {
        Sketch s(kIconSize);
        s.Circle({0.5f, 0.5f}, 0.48f, Color::white());
        return s.Finish("disc");
    });
}

std::shared_ptr<Sprite> DiscOfShare(float share) {
    // `share` is the disc's diameter as a part of the picture's width. The key cuts it to
    // thousandths, so 0.5004 and 0.5 both give 500 and share whichever disc was drawn first.
    return Cached(std::tuple{400, static_cast<int>(share * 1000)}, [share] {
        Sketch s(kIconSize);
        s.Circle({0.5f, 0.5f}, share / 2, Color::white());
        return s.Finish("disc");
    });
}

std::shared_ptr<Sprite> Ring() {
    return Cached(std::string("ring"), [] {
        Sketch s(kIconSize);
        s.Paint(
            [](float u, float v) {
                const float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f));
                // The outer radius equals that of Disc, so a ring laid over a disc of the same
                // size covers its rim.
                return d <= 0.48f && d >= 0.4f;
            },
            Color::white());
        return s.Finish("ring");
    });
}

std::shared_ptr<Sprite> Page() {
    // Uses 384 pixels instead of the icon size; a radius of 0.05 makes corners of about 19 pixels.
    return Cached(std::string("page"), [] { return RoundedSquareOf(384, 0.05f, "page"); });
}

std::shared_ptr<Sprite> RoundedSquare() {
    return Cached(std::string("rounded"), [] { return RoundedSquareOf(kIconSize, 0.22f, "button-face"); });
}

}  // namespace game_icons
