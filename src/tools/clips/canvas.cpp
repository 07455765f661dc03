/*
 * Rasterises shapes, pictures and glyph masks in software onto one RGBA picture. Each shape method
 * walks a range of pixels, works out how much of each pixel it covers and passes colour and
 * coverage to Blend, which does the writing after construction. Disc, Ring and Card rely on Blend
 * to drop pixels outside the picture, while Polyline, Draw and Tint clip their ranges first. Calls
 * paint over what is there, so call order is stacking order. Pixel x spans x to x + 1, so the
 * shapes are measured at its centre, x + 0.5.
 */
#include "tools/clips/canvas.h"

#include <algorithm>
#include <cmath>

namespace clips {

namespace {

int Floor(double v) { return static_cast<int>(std::floor(v)); }
int Ceil(double v) { return static_cast<int>(std::ceil(v)); }

// Projects the pixel onto the line through a and b, with t held to 0..1 so that beyond an end the
// distance is to that end; this is what rounds the caps. When a equals b, length2 is 0 and t stays
// 0, which avoids the division and gives the distance to a.
double SegmentDistance(double px, double py, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(px - a.x - t * dx, py - a.y - t * dy);
}

}  // namespace

// t is not clamped: 0 gives a, 1 gives b, and values outside that range run past them.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Every byte is 255, so a new canvas is opaque white.
Canvas::Canvas(int width, int height)
    : picture_{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255)} {}

// Adding 0.5 before the truncating cast rounds to nearest: black at alpha 0.5 over 255 gives 255 -
// 127.5 + 0.5 = 128. Alpha is capped here but colour is not, so callers must keep channels within
// 0..255 for the casts to hold.
void Canvas::Blend(int x, int y, Rgb colour, double alpha) {
    if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height || alpha <= 0) return;
    alpha = std::min(alpha, 1.0);
    auto* px = &picture_.rgba[(static_cast<std::size_t>(y) * picture_.width + x) * 4];
    px[0] = static_cast<std::uint8_t>(px[0] + (colour.r - px[0]) * alpha + 0.5);
    px[1] = static_cast<std::uint8_t>(px[1] + (colour.g - px[1]) * alpha + 0.5);
    px[2] = static_cast<std::uint8_t>(px[2] + (colour.b - px[2]) * alpha + 0.5);
    // The mix above treats the old pixel as opaque, so the result is stored as opaque too.
    px[3] = 255;
}

void Canvas::Gradient(Rgb top, Rgb bottom) {
    for (int y = 0; y < picture_.height; ++y) {
        // Dividing by height - 1 makes the last row exactly `bottom`; the max keeps a one-row
        // picture from dividing by zero.
        const Rgb colour = Mix(top, bottom, static_cast<double>(y) / std::max(1, picture_.height - 1));
        for (int x = 0; x < picture_.width; ++x) Blend(x, y, colour, 1);
    }
}

void Canvas::Disc(Point centre, double radius, Rgb colour, double alpha) {
    for (int y = Floor(centre.y - radius - 1); y <= Ceil(centre.y + radius + 1); ++y) {
        for (int x = Floor(centre.x - radius - 1); x <= Ceil(centre.x + radius + 1); ++x) {
            const double d = std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y);
            // Coverage falls from 1 to 0 across one pixel at the rim: with radius 10 a pixel
            // centre 9.5 away is full, 10 is half and 10.5 is empty.
            Blend(x, y, colour, alpha * std::clamp(radius + 0.5 - d, 0.0, 1.0));
        }
    }
}

void Canvas::Ring(Point centre, double radius, double width, Rgb colour, double alpha) {
    const double outer = radius + width / 2;
    for (int y = Floor(centre.y - outer - 1); y <= Ceil(centre.y + outer + 1); ++y) {
        for (int x = Floor(centre.x - outer - 1); x <= Ceil(centre.x + outer + 1); ++x) {
            // The distance is taken from the middle of the band, so the inner and outer edges
            // soften alike. With width 4, coverage is full up to 1.5 from the middle and gone at
            // 2.5.
            const double d = std::fabs(std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y) - radius);
            Blend(x, y, colour, alpha * std::clamp(width / 2 + 0.5 - d, 0.0, 1.0));
        }
    }
}

void Canvas::Card(double left, double top, double width, double height, double radius, Rgb colour,
                  double alpha) {
    for (int y = Floor(top); y <= Ceil(top + height); ++y) {
        for (int x = Floor(left); x <= Ceil(left + width); ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            // dx and dy are above 0 only beyond the centres of the corner circles. Where both are,
            // the pixel is in a corner and is measured from that circle's centre; elsewhere the
            // nearest straight edge decides. With left and top 0 and radius 10, the pixel centre
            // (3.5, 2.5) has dx 6.5 and dy 7.5, a distance of 9.92 and so a coverage of 0.58.
            const double dx = std::max({left + radius - cx, cx - (left + width - radius), 0.0});
            const double dy = std::max({top + radius - cy, cy - (top + height - radius), 0.0});
            const double inside = std::min({cx - left, left + width - cx, cy - top, top + height - cy});
            const double coverage = dx > 0 && dy > 0 ? radius + 0.5 - std::hypot(dx, dy) : inside + 0.5;
            Blend(x, y, colour, alpha * std::clamp(coverage, 0.0, 1.0));
        }
    }
}

void Canvas::Polyline(const std::vector<Point>& points, double width, Rgb colour, double alpha) {
    if (points.empty()) return;
    const double half = width / 2;
    double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const auto& p : points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const int left = std::max(0, Floor(x0 - half - 1)),
              right = std::min(picture_.width - 1, Ceil(x1 + half + 1));
    const int top = std::max(0, Floor(y0 - half - 1)),
              bottom = std::min(picture_.height - 1, Ceil(y1 + half + 1));
    // A line wholly outside the picture ends here, before a negative width or height could reach
    // the buffer's size.
    if (left > right || top > bottom) return;
    const int w = right - left + 1;
    // Coverage of the whole line is gathered here first and blended once per pixel at the end.
    // Blending segment by segment would paint joints twice and darken them when alpha is below 1.
    std::vector<float> cover(static_cast<std::size_t>(w) * (bottom - top + 1), 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The last point is paired with itself, so a path of one point still draws a round dot. On
        // a longer path this only repeats the end cap.
        const Point a = points[i], b = points[i + 1 < points.size() ? i + 1 : i];
        const int sx0 = std::max(left, Floor(std::min(a.x, b.x) - half - 1));
        const int sx1 = std::min(right, Ceil(std::max(a.x, b.x) + half + 1));
        const int sy0 = std::max(top, Floor(std::min(a.y, b.y) - half - 1));
        const int sy1 = std::min(bottom, Ceil(std::max(a.y, b.y) + half + 1));
        for (int y = sy0; y <= sy1; ++y) {
            for (int x = sx0; x <= sx1; ++x) {
                const double c = half + 0.5 - SegmentDistance(x + 0.5, y + 0.5, a, b);
                if (c <= 0) continue;
                float& cell = cover[static_cast<std::size_t>(y - top) * w + (x - left)];
                // Keeping the larger value, not the sum, counts a pixel once where segments
                // overlap.
                cell = std::max(cell, static_cast<float>(std::min(1.0, c)));
            }
        }
    }
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const float c = cover[static_cast<std::size_t>(y - top) * w + (x - left)];
            if (c > 0) Blend(x, y, colour, alpha * c);
        }
    }
}

void Canvas::Draw(const desktop::Picture& picture, Point centre, double scale, double alpha) {
    if (scale <= 0 || alpha <= 0) return;
    const double halfW = picture.width * scale / 2, halfH = picture.height * scale / 2;
    const auto sample = [&](int x, int y, int channel) {
        x = std::clamp(x, 0, picture.width - 1);
        y = std::clamp(y, 0, picture.height - 1);
        return static_cast<double>(
            picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4 + channel]);
    };
    for (int y = std::max(0, Floor(centre.y - halfH)); y < std::min(picture_.height, Ceil(centre.y + halfH));
         ++y) {
        for (int x = std::max(0, Floor(centre.x - halfW));
             x < std::min(picture_.width, Ceil(centre.x + halfW)); ++x) {
            // Maps the canvas pixel's centre back to the source, where whole numbers are pixel
            // centres. At scale 2 the first column's centre, 0.5 from the left edge, gives u = 0.5
            // / 2 - 0.5 = -0.25.
            const double u = (x + 0.5 - centre.x + halfW) / scale - 0.5,
                         v = (y + 0.5 - centre.y + halfH) / scale - 0.5;
            if (u < -0.5 || v < -0.5 || u > picture.width - 0.5 || v > picture.height - 0.5) continue;
            // u and v can be as low as -0.5, so this must floor: a plain cast would give 0 and a
            // negative weight. Neighbours beyond the border are clamped by `sample`, which repeats
            // the edge pixel.
            const int ux = Floor(u), vy = Floor(v);
            const double fx = u - ux, fy = v - vy;
            double rgba[4];
            for (int c = 0; c < 4; ++c) {
                const double top = sample(ux, vy, c) * (1 - fx) + sample(ux + 1, vy, c) * fx;
                const double bottom = sample(ux, vy + 1, c) * (1 - fx) + sample(ux + 1, vy + 1, c) * fx;
                rgba[c] = top * (1 - fy) + bottom * fy;
            }
            Blend(x, y, {rgba[0], rgba[1], rgba[2]}, alpha * rgba[3] / 255);
        }
    }
}

void Canvas::Tint(const desktop::Picture& glyphs, Point at, double scale, Rgb colour, double alpha) {
    for (int y = std::max(0, Floor(at.y)); y < std::min(picture_.height, Ceil(at.y + glyphs.height * scale));
         ++y) {
        for (int x = std::max(0, Floor(at.x));
             x < std::min(picture_.width, Ceil(at.x + glyphs.width * scale)); ++x) {
            // Takes the nearest glyph pixel without smoothing and reads only its alpha. Scale is a
            // divisor here and must be above 0. An empty glyph picture fails the bounds test below
            // and draws nothing.
            const int gx = static_cast<int>((x - at.x) / scale), gy = static_cast<int>((y - at.y) / scale);
            if (gx < 0 || gy < 0 || gx >= glyphs.width || gy >= glyphs.height) continue;
            Blend(x, y, colour,
                  alpha * glyphs.rgba[(static_cast<std::size_t>(gy) * glyphs.width + gx) * 4 + 3] / 255.0);
        }
    }
}

}  // namespace clips
