/*
 * Draws five pictures as fixed strokes on the 100 × 100 board and finds pictures by name. The
 * drawing functions leave the pen as the caller set it, and the table in WordPictures pairs each
 * with its name.
 */
#include "tools/lineart/word_pictures.h"

namespace lineart {

namespace {

void Dog(Sketch& s) {
    s.Ellipse({52, 64}, 26, 15);                                         // body
    s.Circle({30, 40}, 14);                                              // head
    s.Smooth({{20, 30}, {12, 34}, {10, 48}, {17, 52}, {20, 42}}, true);  // ear
    s.Ellipse({22, 45}, 4.5, 3.2);                                       // snout
    s.Dot({20, 44}, 1.8);
    s.Dot({31, 36}, 1.8);
    for (const double x : {36.0, 48.0, 60.0, 70.0}) s.Line({{x, 75}, {x, 88}, {x + 6, 88}, {x + 6, 74}});
    s.Smooth({{77, 58}, {86, 50}, {90, 40}});  // tail
}

void Moon(Sketch& s) {
    // The first five points run down the outer edge, the last three come back up the inner one.
    s.Smooth({{58, 12}, {34, 20}, {24, 48}, {36, 78}, {62, 88}, {44, 70}, {40, 48}, {46, 26}}, true);
    s.Circle({43, 52}, 3);
    for (const Point star : {Point{74, 26}, Point{80, 56}, Point{68, 76}}) {
        s.Line({{star.x - 5, star.y}, {star.x + 5, star.y}});
        s.Line({{star.x, star.y - 5}, {star.x, star.y + 5}});
    }
}

void Star(Sketch& s) {
    std::vector<Point> corners;
    // Tips and notches alternate every 36 degrees, starting straight up: i = 0 gives (50, 13), i =
    // 1 about (60, 39.2).
    for (int i = 0; i < 10; ++i)
        corners.push_back(OnEllipse({50, 53}, i % 2 ? 17 : 40, i % 2 ? 17 : 40, -90 + 36.0 * i));
    s.Line(corners, true);
    s.Dot({43, 50}, 2);
    s.Dot({57, 50}, 2);
    s.Smooth({{44, 60}, {50, 64}, {56, 60}});
}

void Boat(Sketch& s) {
    s.Line({{10, 62}, {90, 62}, {76, 82}, {24, 82}}, true);  // hull
    s.Line({{50, 62}, {50, 12}});                            // mast
    s.Line({{52, 14}, {80, 56}, {52, 56}}, true);            // sail
    s.Line({{48, 20}, {26, 56}, {48, 56}}, true);
    s.Circle({34, 72}, 3.5);
    s.Circle({66, 72}, 3.5);
    s.Smooth({{6, 90}, {20, 86}, {34, 90}, {48, 86}, {62, 90}, {76, 86}, {94, 90}});
}

void Cake(Sketch& s) {
    s.Line({{18, 48}, {82, 48}, {82, 86}, {18, 86}}, true);  // tier
    // Starts and ends on the tier's sides, x 18 and 82, so icing and cake are separate areas to
    // fill; a wide break here would join them.
    s.Smooth({{18, 60}, {26, 66}, {34, 58}, {42, 66}, {50, 58}, {58, 66}, {66, 58}, {74, 66}, {82, 60}});
    s.Line({{12, 86}, {88, 86}, {88, 92}, {12, 92}}, true);  // plate
    for (const double x : {34.0, 50.0, 66.0}) {
        s.Line({{x - 3, 48}, {x - 3, 30}, {x + 3, 30}, {x + 3, 48}}, true);  // candle
        s.Smooth({{x, 28}, {x - 4, 22}, {x, 14}, {x + 4, 22}}, true);        // flame
    }
}

}  // namespace

const std::vector<DrawnPicture>& WordPictures() {
    // Built on the first call and kept until the program ends, so pointers into it stay valid.
    static const std::vector<DrawnPicture> pictures{
        {"Dog", Dog}, {"Moon", Moon}, {"Star", Star}, {"Boat", Boat}, {"Cake", Cake},
    };
    return pictures;
}

// Letter pictures are searched first, so one of them hides a word picture of the same name. The
// match is exact, including case.
const DrawnPicture* FindDrawnPicture(const std::string& name) {
    for (const auto* list : {&LetterPictures(), &WordPictures()}) {
        for (const auto& picture : *list) {
            if (picture.name == name) return &picture;
        }
    }
    return nullptr;
}

}  // namespace lineart
