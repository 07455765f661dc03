#pragma once
// The clip maker's drawing surface: an RGBA picture with anti-aliased discs, rings, rounded
// cards, thick round-capped polylines, and pictures and text blended on top. Coordinates are
// pixels, y down.

#include <string>
#include <vector>

#include "desktop/media/story_clip_writer.h"
#include "tools/clips/lesson.h"

namespace clips {

using desktop::FromHue;
using desktop::Rgb;
Rgb Mix(Rgb a, Rgb b, double t);

class Canvas {
public:
    Canvas(int width, int height);
    explicit Canvas(desktop::Picture picture) : picture_(std::move(picture)) {}

    int width() const { return picture_.width; }
    int height() const { return picture_.height; }
    const desktop::Picture& picture() const { return picture_; }

    // A top-to-bottom gradient.
    void Gradient(Rgb top, Rgb bottom);
    void Disc(Point centre, double radius, Rgb colour, double alpha = 1);
    void Ring(Point centre, double radius, double width, Rgb colour, double alpha = 1);
    void Card(double left, double top, double width, double height, double radius, Rgb colour,
              double alpha = 1);
    // One shape however it overlaps itself, so a translucent line has no darker joints.
    void Polyline(const std::vector<Point>& points, double width, Rgb colour, double alpha = 1);
    // `picture` scaled by `scale` with its centre at `centre` (bilinear), faded by `alpha`.
    void Draw(const desktop::Picture& picture, Point centre, double scale, double alpha = 1);
    // A glyph picture (white with coverage in alpha) tinted `colour`, its top-left at `at`.
    void Tint(const desktop::Picture& glyphs, Point at, double scale, Rgb colour, double alpha = 1);

private:
    void Blend(int x, int y, Rgb colour, double alpha);

    desktop::Picture picture_;
};

// Text as a glyph picture (see Canvas::Tint).
using desktop::RenderText;

}  // namespace clips
