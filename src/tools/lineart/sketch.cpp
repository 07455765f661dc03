/*
 * Draws strokes and dots given in board units into a square grid of ink amounts, one per pixel,
 * and turns that grid into a grey picture. Curves, arcs and ellipses are cut into points and go
 * through Line, which hands neighbouring points to Segment. Segment and Dot convert board units to
 * pixels, measure how far each nearby pixel lies from the shape and pass the result to Cover.
 * ToPicture only reads the grid, so drawing may go on after it.
 */
#include "tools/lineart/sketch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lineart {

namespace {

// Shorter than the default pen is wide (1.6), so the round ends of neighbouring pieces overlap and
// hide the joints.
constexpr double kStep = 0.6;  // board units per straight piece of a curve

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

Point Bezier(Point p0, Point p1, Point p2, Point p3, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

double Distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

Point OnEllipse(Point centre, double rx, double ry, double degrees) {
    return {centre.x + rx * std::cos(Radians(degrees)), centre.y + ry * std::sin(Radians(degrees))};
}

Sketch::Sketch(int size)
    : size_(size),
      scale_(size / 100.0),
      ink_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0) {}

// Keeps the darkest value instead of adding, so soft edges that overlap where pieces join don't
// build up into dark spots. There is no bounds check: callers clip x and y first.
void Sketch::Cover(int x, int y, double coverage) {
    if (coverage <= 0) return;
    float& cell =
        ink_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(x)];
    cell = std::max(cell, static_cast<float>(std::min(1.0, coverage)));
}

// A capsule: every pixel whose centre lies within half the pen of the segment, with a one-pixel
// soft edge.
void Sketch::Segment(Point a, Point b) {
    const double ax = a.x * scale_, ay = a.y * scale_, bx = b.x * scale_, by = b.y * scale_;
    const double half = pen_ * scale_ / 2;
    // The box is clipped to the picture; for a segment well outside, the range is empty and
    // nothing is drawn.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(ax, bx) - half - 1)));
    const int x1 = std::min(size_ - 1, static_cast<int>(std::ceil(std::max(ax, bx) + half + 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(ay, by) - half - 1)));
    const int y1 = std::min(size_ - 1, static_cast<int>(std::ceil(std::max(ay, by) + half + 1)));
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5 - ax, py = y + 0.5 - ay;
            // The nearest point of the segment, as a fraction of its length. The clamp makes the
            // round ends; a zero-length segment takes 0, which avoids dividing by zero and leaves
            // a round point.
            const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
            const double distance = std::hypot(px - t * dx, py - t * dy);
            // At size 768 with the default pen, half is 6.144: a pixel centre up to 5.644 away
            // gets full ink, one at 6.144 half, one at 6.644 or beyond none.
            Cover(x, y, half - distance + 0.5);
        }
    }
}

void Sketch::Line(const std::vector<Point>& points, bool closed) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) Segment(points[i], points[i + 1]);
    if (closed && points.size() > 2) Segment(points.back(), points.front());
    if (points.size() == 1) Segment(points[0], points[0]);
}

void Sketch::Circle(Point centre, double radius) { Ellipse(centre, radius, radius); }

void Sketch::Ellipse(Point centre, double rx, double ry, double degrees) {
    // A radius of 30 gives 314 pieces; small shapes still get 24.
    const int steps = std::max(24, static_cast<int>(2 * std::numbers::pi * std::max(rx, ry) / kStep));
    const double turn = Radians(degrees);
    std::vector<Point> points;
    for (int i = 0; i < steps; ++i) {
        const double angle = 2 * std::numbers::pi * i / steps;
        const double x = rx * std::cos(angle), y = ry * std::sin(angle);
        points.push_back({centre.x + x * std::cos(turn) - y * std::sin(turn),
                          centre.y + x * std::sin(turn) + y * std::cos(turn)});
    }
    Line(points, true);
}

void Sketch::Arc(Point centre, double rx, double ry, double from, double to) {
    const int steps = std::max(4, static_cast<int>(std::abs(Radians(to - from)) * std::max(rx, ry) / kStep));
    std::vector<Point> points;
    for (int i = 0; i <= steps; ++i)
        points.push_back(OnEllipse(centre, rx, ry, from + (to - from) * i / steps));
    Line(points);
}

void Sketch::Curve(Point from, Point control1, Point control2, Point to) {
    const double length = Distance(from, control1) + Distance(control1, control2) + Distance(control2, to);
    const int steps = std::max(4, static_cast<int>(length / kStep));
    std::vector<Point> points;
    for (int i = 0; i <= steps; ++i)
        points.push_back(Bezier(from, control1, control2, to, static_cast<double>(i) / steps));
    Line(points);
}

void Sketch::Smooth(const std::vector<Point>& points, bool closed) {
    const std::size_t count = points.size();
    if (count < 3) {
        Line(points, closed);
        return;
    }
    // Ends of an open curve repeat themselves as their outer neighbour.
    const auto at = [&](long i) -> Point {
        const long n = static_cast<long>(count);
        // Wraps both ways: with 5 points, -1 becomes 4 and 5 becomes 0. Adding n is needed because
        // % keeps a negative sign.
        if (closed) return points[static_cast<std::size_t>(((i % n) + n) % n)];
        return points[static_cast<std::size_t>(std::clamp(i, 0L, n - 1))];
    };
    const long segments = static_cast<long>(closed ? count : count - 1);
    for (long i = 0; i < segments; ++i) {
        const Point p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Each handle is a sixth of the step between a point's two neighbours, so adjoining pieces
        // share a direction there. For (44, 60), (50, 64), (56, 60) the middle point's handles are
        // (48, 64) and (52, 64).
        Curve(p1, {p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6},
              {p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6}, p2);
    }
}

void Sketch::Dot(Point centre, double radius) {
    const double cx = centre.x * scale_, cy = centre.y * scale_, r = radius * scale_;
    const int x0 = std::max(0, static_cast<int>(cx - r - 1)),
              x1 = std::min(size_ - 1, static_cast<int>(cx + r + 1));
    const int y0 = std::max(0, static_cast<int>(cy - r - 1)),
              y1 = std::min(size_ - 1, static_cast<int>(cy + r + 1));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) Cover(x, y, r - std::hypot(x + 0.5 - cx, y + 0.5 - cy) + 0.5);
    }
}

desktop::Picture Sketch::ToPicture() const {
    desktop::Picture picture{size_, size_, std::vector<std::uint8_t>(ink_.size() * 4, 255)};
    for (std::size_t i = 0; i < ink_.size(); ++i) {
        // Half ink gives 127.5, rounded to 128. Cover keeps ink within 0 to 1, so this fits a
        // byte; alpha keeps its initial 255.
        const auto paper = static_cast<std::uint8_t>(std::lround(255 * (1 - ink_[i])));
        picture.rgba[i * 4] = paper;
        picture.rgba[i * 4 + 1] = paper;
        picture.rgba[i * 4 + 2] = paper;
    }
    return picture;
}

}  // namespace lineart
