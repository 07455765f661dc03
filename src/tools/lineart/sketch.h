#pragma once
// A small vector drawing kit for the colouring book's line art: thick round-capped strokes of
// lines, circles, ellipses, arcs and smooth curves, and filled dots, anti-aliased, black ink on
// white paper. Drawings are laid out on a 100 × 100 board (y down) whatever the picture's size.
//
//   lineart::Sketch sketch(768);
//   sketch.Circle({50, 50}, 30);
//   sketch.Dot({40, 45}, 3);
//   desktop::SavePng("ball.png", sketch.ToPicture());

#include <vector>

#include "desktop/media/story_clip_writer.h"

namespace lineart {

struct Point {
    double x = 0;
    double y = 0;
};

class Sketch {
public:
    explicit Sketch(int size);

    // The width of the strokes that follow, in board units (1.6 by default).
    void Pen(double width) { pen_ = width; }

    void Line(const std::vector<Point>& points, bool closed = false);
    void Circle(Point centre, double radius);
    // Turned by `degrees` clockwise (y points down).
    void Ellipse(Point centre, double rx, double ry, double degrees = 0);
    // From `from` to `to` degrees, clockwise from the +x axis.
    void Arc(Point centre, double rx, double ry, double from, double to);
    // A smooth curve through every point (Catmull-Rom, drawn as Bézier segments).
    void Smooth(const std::vector<Point>& points, bool closed = false);
    // One cubic Bézier segment.
    void Curve(Point from, Point control1, Point control2, Point to);
    void Dot(Point centre, double radius);

    desktop::Picture ToPicture() const;

private:
    void Segment(Point a, Point b);  // in board units
    void Cover(int x, int y, double coverage);

    int size_;
    double scale_;
    double pen_ = 1.6;
    std::vector<float> ink_;
};

// The point at `degrees` (clockwise from +x) on the ellipse round `centre`.
Point OnEllipse(Point centre, double rx, double ry, double degrees);

}  // namespace lineart
