// The line art of each letter's picture. Contents: ellipse and star helpers; one sketch per letter,
// Apple to Zebra, in alphabetical order; LetterPictures, the list the colouring book is built from.

#include "tools/lineart/letter_pictures.h"

#include <cmath>
#include <numbers>

namespace lineart {

namespace {

// A circle is the case of equal radii. Angles are in degrees with -90 at the top, and y grows
// downwards, so -160 to -112 lies on the upper left.
Point On(Point centre, double radius, double degrees) { return OnEllipse(centre, radius, radius, degrees); }

// Where a vertical line at x meets the top or the bottom of an upright ellipse.
Point EllipseTop(Point centre, double rx, double ry, double x) {
    // x must lie within rx of the centre, or the root is taken of a negative number and y is not a
    // number. For centre (46, 54), radii 26 and 14 and x 57, u is 0.423 and y comes to about 41.3.
    const double u = (x - centre.x) / rx;
    return {x, centre.y - ry * std::sqrt(1 - u * u)};
}
Point EllipseBottom(Point centre, double rx, double ry, double x) {
    const double u = (x - centre.x) / rx;
    return {x, centre.y + ry * std::sqrt(1 - u * u)};
}

Point Between(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Walks twice as many corners as points, 180 / points degrees apart, with the outer radius on even
// steps and the inner on odd. Five points give steps of 36 degrees from -90, so the first tip
// points straight up.
void Star(Sketch& s, Point centre, double outer, double inner, int points) {
    std::vector<Point> corners;
    for (int i = 0; i < points * 2; ++i)
        corners.push_back(On(centre, i % 2 ? inner : outer, -90 + 180.0 * i / points));
    s.Line(corners, true);
}

void Apple(Sketch& s) {
    // The points mirror about x = 50, so a change on one side needs its twin, such as (62, 23) and
    // (38, 23).
    s.Smooth({{50, 30},
              {62, 23},
              {77, 27},
              {85, 42},
              {83, 60},
              {75, 76},
              {62, 85},
              {50, 81},
              {38, 85},
              {25, 76},
              {17, 60},
              {15, 42},
              {23, 27},
              {38, 23}},
             true);
    // The stem is open at the foot, where its two ends come down to the dip of the outline around
    // (50, 30).
    s.Line({{47, 29}, {46, 12}, {53, 11}, {53, 29}});
    // The leaf starts on the stem's right side at (53, 20), and the line to its tip cuts it into
    // two areas to colour.
    s.Smooth({{53, 20}, {60, 10}, {76, 7}, {68, 18}}, true);
    s.Line({{53, 20}, {76, 7}});
    s.Ellipse({30, 46}, 3.5, 8, 20);
}

void Ball(Sketch& s) {
    s.Circle({50, 52}, 34);
    // Each seam ends on the rim, 34 from the centre (50, 52), so that the seams cut the ball into
    // closed areas.
    s.Smooth({{50, 18}, {36, 52}, {50, 86}});
    s.Smooth({{50, 18}, {64, 52}, {50, 86}});
    s.Smooth({{16, 52}, {50, 60}, {84, 52}});
    s.Circle({50, 18}, 4);
}

void Cat(Sketch& s) {
    const Point head{50, 36};
    s.Circle(head, 18);
    // Each ear is left open where it meets the head: both ends lie on the circle, whose arc closes
    // the area. Ends off the circle would leave a gap to the paper outside.
    s.Line({On(head, 18, -160), {30, 10}, On(head, 18, -112)});
    s.Line({On(head, 18, -20), {70, 10}, On(head, 18, -68)});
    s.Dot({43, 33}, 2.3);
    s.Dot({57, 33}, 2.3);
    s.Dot({50, 41}, 1.8);
    s.Arc({47, 44}, 3, 3, 0, 180);
    s.Arc({53, 44}, 3, 3, 0, 180);
    s.Line({{40, 42}, {22, 39}});
    s.Line({{40, 45}, {23, 48}});
    s.Line({{60, 42}, {78, 39}});
    s.Line({{60, 45}, {77, 48}});
    // The body starts and ends on the head at 120 and 60 degrees, so the head closes it at the
    // neck. The tail starts from the body's own point (72, 78).
    s.Smooth(
        {On(head, 18, 120), {32, 62}, {28, 78}, {38, 90}, {62, 90}, {72, 78}, {68, 62}, On(head, 18, 60)});
    s.Ellipse({42, 89}, 6, 3.5);
    s.Ellipse({58, 89}, 6, 3.5);
    s.Smooth({{72, 78}, {82, 82}, {90, 72}, {89, 56}, {84, 55}, {84, 68}, {77, 73}, {70.8, 70}});
}

void Duck(Sketch& s) {
    const Point head{36, 34};
    s.Circle(head, 13);
    s.Line({On(head, 13, 190), {9, 35}, On(head, 13, 160)});
    s.Line({On(head, 13, 175), {9, 35}});
    s.Dot({33, 30}, 2);
    s.Smooth({On(head, 13, 110),
              {24, 56},
              {24, 70},
              {38, 80},
              {60, 80},
              {76, 72},
              {84, 56},
              {82, 42},
              {72, 52},
              {55, 55},
              On(head, 13, 60)});
    s.Smooth({{40, 62}, {52, 58}, {66, 60}, {62, 70}, {48, 72}}, true);
    s.Smooth({{52, 58}, {55, 65}, {48, 72}});
    s.Smooth({{6, 88}, {18, 84}, {30, 88}, {42, 84}, {54, 88}, {66, 84}, {78, 88}, {94, 84}});
}

void Egg(Sketch& s) {
    s.Smooth(
        {{50, 10}, {66, 18}, {76, 40}, {77, 62}, {65, 82}, {50, 88}, {35, 82}, {23, 62}, {24, 40}, {34, 18}},
        true);
    // Both zigzags run from side to side, cutting the egg into three bands; their ends must stay
    // on the outline.
    s.Line({{24.2, 46}, {32, 40}, {41, 48}, {50, 40}, {59, 48}, {68, 40}, {75.8, 46}});
    s.Line({{23.4, 58}, {32, 64}, {41, 56}, {50, 64}, {59, 56}, {68, 64}, {76.6, 58}});
    s.Circle({50, 26}, 5);
    s.Circle({38, 75}, 4);
    s.Circle({62, 75}, 4);
}

void Fish(Sketch& s) {
    s.Smooth({{16, 50}, {32, 32}, {55, 29}, {70, 40}, {70, 60}, {55, 71}, {32, 68}}, true);
    s.Line({{70, 40}, {90, 26}, {84, 50}, {90, 74}, {70, 60}});
    s.Circle({28, 45}, 4.5);
    s.Dot({29, 45}, 2);
    s.Smooth({{40, 30.5}, {45, 50}, {40, 69.4}});
    s.Smooth({{55, 29}, {59, 50}, {55, 71}});
    s.Smooth({{44, 29.6}, {52, 16}, {64, 33.5}});
    s.Circle({12, 30}, 3);
    s.Circle({8, 19}, 2.3);
}

void Grapes(Sketch& s) {
    // Rows are 17 * sin 60 = 14.7 apart and each is shifted by half a step, so neighbouring
    // centres are 17 apart in every direction. With radius 9 the circles overlap by 1. The rows
    // hold 4, 3, 2 and 1 circles.
    const double step = 17, row = step * std::sin(std::numbers::pi / 3);
    for (int line = 0; line < 4; ++line) {
        for (int i = 0; i < 4 - line; ++i) s.Circle({25.5 + step * (i + line * 0.5), 38 + row * line}, 9);
    }
    s.Line({{48, 29}, {50, 20}, {55, 12}});
    s.Smooth({{53, 18}, {62, 8}, {78, 9}, {68, 20}}, true);
    s.Line({{53, 18}, {78, 9}});
}

void House(Sketch& s) {
    s.Line({{12, 48}, {50, 14}, {88, 48}}, true);
    // Open at the top, where the roof's base at y = 48 closes the walls; the floor closes the door
    // below in the same way.
    s.Line({{22, 48}, {22, 88}, {78, 88}, {78, 48}});
    s.Line({{42, 88}, {42, 66}, {58, 66}, {58, 88}});
    s.Dot({54.5, 78}, 1.3);
    for (const double left : {27.0, 63.0}) {
        s.Line({{left, 56}, {left + 10, 56}, {left + 10, 66}, {left, 66}}, true);
        s.Line({{left + 5, 56}, {left + 5, 66}});
        s.Line({{left, 61}, {left + 10, 61}});
    }
    // The ends follow the roof's right slope from (50, 14) to (88, 48): at x = 64 it is at 14 + 14
    // * 34 / 38 = 26.5, and at x = 72 at 33.7.
    s.Line({{64, 26.5}, {64, 12}, {72, 12}, {72, 33.7}});
    s.Circle({50, 34}, 5);
    s.Line({{6, 88}, {94, 88}});
}

void IceCream(Sketch& s) {
    s.Line({{27, 54}, {73, 54}, {50, 94}}, true);
    // The ends lie on the cone's sides: at y = 66 the left side is at 27 + 23 * 12 / 40 = 33.9.
    s.Line({{33.9, 66}, {66.1, 66}});
    s.Line({{40.8, 78}, {59.2, 78}});
    s.Line({{50, 54}, {50, 94}});
    s.Smooth({{29, 54}, {26, 42}, {36, 33}, {50, 35}, {64, 33}, {74, 42}, {71, 54}});
    s.Smooth({{36, 33}, {34, 21}, {50, 13}, {66, 21}, {64, 33}});
    s.Circle({50, 9}, 4);
    s.Dot({42, 44}, 1.4);
    s.Dot({58, 45}, 1.4);
    s.Dot({50, 24}, 1.4);
}

void Jellyfish(Sketch& s) {
    s.Smooth({{20, 52}, {22, 30}, {36, 16}, {50, 13}, {64, 16}, {78, 30}, {80, 52}});
    // Shares both ends with the dome and closes it; the tentacles hang from its low points at x
    // 28, 43, 57 and 72.
    s.Smooth({{20, 52}, {28, 57}, {36, 52}, {43, 57}, {50, 52}, {57, 57}, {64, 52}, {72, 57}, {80, 52}});
    for (const double x : {28.0, 43.0, 57.0, 72.0}) {
        s.Smooth({{x, 57}, {x - 4, 66}, {x + 3, 75}, {x - 3, 85}, {x + 1, 93}});
    }
    s.Smooth({{21.2, 38}, {50, 33}, {78.8, 38}});
    s.Circle({36, 26}, 3.5);
    s.Circle({50, 20}, 3);
    s.Circle({64, 26}, 3.5);
    s.Dot({42, 44}, 1.8);
    s.Dot({58, 44}, 1.8);
    s.Arc({50, 46}, 4, 3, 20, 160);
}

void Kite(Sketch& s) {
    s.Line({{50, 8}, {74, 32}, {50, 68}, {26, 32}}, true);
    s.Line({{50, 8}, {50, 68}});
    s.Line({{26, 32}, {74, 32}});
    s.Smooth({{50, 68}, {42, 76}, {50, 83}, {60, 89}, {70, 92}});
    // The tail passes through this point and both bow triangles share it, so it must move together
    // with the tail's.
    const Point knot{50, 83};
    s.Line({knot, {42, 78}, {43, 88}}, true);
    s.Line({knot, {58, 78}, {57, 88}}, true);
}

void Ladybug(Sketch& s) {
    const Point head{50, 27};
    s.Circle({50, 56}, 30);
    s.Circle(head, 12);
    // Runs from the bottom of the head, 27 + 12, to the bottom of the body, 56 + 30, to halve the
    // back.
    s.Line({{50, 39}, {50, 86}});
    for (const Point spot :
         {Point{37, 50}, Point{63, 50}, Point{35, 68}, Point{65, 68}, Point{43, 80}, Point{57, 80}}) {
        s.Circle(spot, 4.5);
    }
    s.Smooth({On(head, 12, -115), {40, 10}, {33, 7}});
    s.Smooth({On(head, 12, -65), {60, 10}, {67, 7}});
    s.Dot({33, 7}, 2);
    s.Dot({67, 7}, 2);
    s.Dot({45, 23}, 1.8);
    s.Dot({55, 23}, 1.8);
}

void Mushroom(Sketch& s) {
    s.Smooth({{12, 54}, {18, 31}, {34, 16}, {50, 13}, {66, 16}, {82, 31}, {88, 54}});
    // The underside shares its ends with the cap and closes it, then in turn closes the top of the
    // stalk.
    s.Smooth({{12, 54}, {32, 58}, {50, 59}, {68, 58}, {88, 54}});
    s.Smooth({{37, 58.4}, {35, 74}, {33, 88}, {50, 91}, {67, 88}, {65, 74}, {63, 58.4}});
    s.Circle({32, 36}, 6);
    s.Circle({54, 26}, 5.5);
    s.Circle({72, 41}, 5);
    s.Circle({48, 45}, 4);
    s.Dot({44, 72}, 1.8);
    s.Dot({56, 72}, 1.8);
    s.Arc({50, 77}, 4, 3, 20, 160);
}

void Nest(Sketch& s) {
    s.Smooth({{14, 58}, {19, 74}, {34, 86}, {50, 88}, {66, 86}, {81, 74}, {86, 58}});
    // The rim reaches from 50 - 36 to 50 + 36, exactly the two ends of the bowl.
    s.Ellipse({50, 58}, 36, 7);
    for (const double x : {36.0, 50.0, 64.0})
        s.Ellipse({x, x == 50.0 ? 43.0 : 46.0}, 8, x == 50.0 ? 12 : 10.5);
    s.Smooth({{19, 74}, {50, 79}, {81, 74}});
    s.Smooth({{15.6, 66}, {50, 70}, {84.4, 66}});
}

void Owl(Sketch& s) {
    const Point body{50, 56};
    s.Ellipse(body, 26, 32);
    s.Line({OnEllipse(body, 26, 32, -150), {24, 15}, OnEllipse(body, 26, 32, -112)});
    s.Line({OnEllipse(body, 26, 32, -30), {76, 15}, OnEllipse(body, 26, 32, -68)});
    s.Circle({40, 42}, 8);
    s.Circle({60, 42}, 8);
    s.Dot({41, 43}, 3.5);
    s.Dot({59, 43}, 3.5);
    s.Line({{46.5, 51}, {53.5, 51}, {50, 58}}, true);
    s.Ellipse({50, 73}, 11, 11);
    // Open V marks, 4 wide and 2 high, enclose nothing, so the belly stays one area.
    for (const Point feather : {Point{46, 66}, Point{54, 66}, Point{42, 73}, Point{50, 73}, Point{58, 73},
                                Point{46, 80}, Point{54, 80}}) {
        s.Line({{feather.x - 2, feather.y - 1}, {feather.x, feather.y + 1}, {feather.x + 2, feather.y - 1}});
    }
    // Both ends are computed from the body's ellipse, so each line cuts a wing off the body's
    // side.
    s.Smooth({OnEllipse(body, 26, 32, 200), {31, 56}, {33, 70}, EllipseBottom(body, 26, 32, 35)});
    s.Smooth({OnEllipse(body, 26, 32, -20), {69, 56}, {67, 70}, EllipseBottom(body, 26, 32, 65)});
    s.Line({{10, 92}, {90, 92}});
    s.Line({{42, 87.3}, {42, 92}});
    s.Line({{58, 87.3}, {58, 92}});
}

void Pig(Sketch& s) {
    const Point head{50, 54};
    s.Circle(head, 30);
    // Soft ears that fold forward at the tip.
    s.Smooth({On(head, 30, -158), {17, 26}, {15, 14}, {25, 15}, {31, 21}, On(head, 30, -120)});
    s.Smooth({On(head, 30, -22), {83, 26}, {85, 14}, {75, 15}, {69, 21}, On(head, 30, -60)});
    s.Smooth({{17, 26}, {22, 24}, {25, 15}});
    s.Smooth({{83, 26}, {78, 24}, {75, 15}});
    s.Ellipse({50, 63}, 12, 8);
    s.Ellipse({45.5, 63}, 2.2, 3.4);
    s.Ellipse({54.5, 63}, 2.2, 3.4);
    s.Dot({39, 46}, 2.4);
    s.Dot({61, 46}, 2.4);
    s.Circle({30, 62}, 4);
    s.Circle({70, 62}, 4);
    s.Arc({50, 75}, 7, 3.5, 20, 160);
}

void Quilt(Sketch& s) {
    s.Line({{14, 14}, {86, 14}, {86, 86}, {14, 86}}, true);
    for (const double at : {38.0, 62.0}) {
        s.Line({{at, 14}, {at, 86}});
        s.Line({{14, at}, {86, at}});
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The lines at 38 and 62 make cells 24 wide, with centres at 26, 50 and 74. Even cells
            // get a diamond reaching 8 and odd ones a circle of 6, both short of the cell's half
            // width of 12.
            const Point centre{26.0 + 24 * column, 26.0 + 24 * row};
            if ((row + column) % 2 == 0) {
                s.Line({{centre.x, centre.y - 8},
                        {centre.x + 8, centre.y},
                        {centre.x, centre.y + 8},
                        {centre.x - 8, centre.y}},
                       true);
            } else {
                s.Circle(centre, 6);
            }
        }
    }
    for (const Point corner : {Point{14, 14}, Point{86, 14}, Point{86, 86}, Point{14, 86}})
        s.Circle(corner, 3.5);
}

void Rocket(Sketch& s) {
    s.Smooth({{38, 76}, {36, 50}, {40, 28}, {50, 10}, {60, 28}, {64, 50}, {62, 76}});
    // Closes the hull; the fins and both flames also end on this line.
    s.Line({{38, 76}, {62, 76}});
    s.Circle({50, 42}, 7);
    s.Line({{36.3, 56}, {22, 78}, {24, 87}, {38, 76}});
    s.Line({{63.7, 56}, {78, 78}, {76, 87}, {62, 76}});
    s.Smooth({{42, 76}, {42, 84}, {50, 95}, {58, 84}, {58, 76}});
    s.Smooth({{46, 76}, {46, 82}, {50, 88}, {54, 82}, {54, 76}});
    s.Line({{36.7, 62}, {63.3, 62}});
    s.Line({{41.3, 25}, {58.7, 25}});
    Star(s, {17, 24}, 7, 3, 5);
    Star(s, {83, 36}, 5.5, 2.5, 5);
    Star(s, {20, 50}, 4, 1.9, 5);
}

void Sun(Sketch& s) {
    const Point centre{50, 50};
    s.Circle(centre, 21);
    for (int i = 0; i < 12; ++i) {
        const double angle = i * 30.0;
        // Each ray stands on 18 degrees of the rim, with 12 degrees free before the next, and tips
        // alternate between 38 and 33 from the centre. The disc closes the rays, as their lines
        // are open.
        s.Line({On(centre, 21, angle - 9), On(centre, i % 2 ? 33 : 38, angle), On(centre, 21, angle + 9)});
    }
    s.Dot({43, 45}, 2.3);
    s.Dot({57, 45}, 2.3);
    s.Arc({50, 52}, 9, 7, 20, 160);
    s.Circle({37, 55}, 3.5);
    s.Circle({63, 55}, 3.5);
}

void Tree(Sketch& s) {
    s.Smooth({{50, 8},
              {62, 9},
              {71, 17},
              {81, 22},
              {85, 34},
              {81, 46},
              {75, 56},
              {63, 60},
              {56, 64},
              {44, 64},
              {37, 60},
              {25, 56},
              {19, 46},
              {15, 34},
              {19, 22},
              {29, 17},
              {38, 9}},
             true);
    // The crown's lowest points (44, 64) and (56, 64) close the trunk at the top.
    s.Line({{44, 64}, {44, 90}, {56, 90}, {56, 64}});
    s.Line({{16, 90}, {84, 90}});
    s.Ellipse({50, 78}, 3, 4);
    for (const Point apple : {Point{35, 30}, Point{62, 24}, Point{50, 42}, Point{69, 44}, Point{30, 47}}) {
        s.Circle(apple, 4.2);
    }
}

void Umbrella(Sketch& s) {
    s.Smooth({{12, 50}, {18, 30}, {34, 16}, {50, 12}, {66, 16}, {82, 30}, {88, 50}});
    // Four scallops, each 19 wide, span 12 to 88 and meet at 31, 50 and 69, where the ribs come
    // down. They close the canopy, whose line is open at the bottom.
    for (int i = 0; i < 4; ++i) s.Arc({21.5 + 19 * i, 50}, 9.5, 6, 180, 360);
    s.Smooth({{50, 12}, {38, 28}, {31, 50}});
    s.Line({{50, 12}, {50, 50}});
    s.Smooth({{50, 12}, {62, 28}, {69, 50}});
    s.Smooth({{18, 30}, {34, 24}, {50, 22}, {66, 24}, {82, 30}});
    s.Line({{50, 12}, {50, 5}});
    s.Line({{50, 50}, {50, 84}});
    s.Arc({44, 84}, 6, 6, 0, 180);
}

void Van(Sketch& s) {
    s.Line({{10, 28}, {62, 28}, {74, 44}, {88, 48}, {88, 74}, {10, 74}}, true);
    s.Line({{16, 34}, {32, 34}, {32, 48}, {16, 48}}, true);
    s.Line({{38, 34}, {54, 34}, {54, 48}, {38, 48}}, true);
    s.Line({{62, 35}, {70, 46}, {62, 46}}, true);
    s.Line({{58, 28}, {58, 74}});
    s.Line({{58, 54}, {88, 54}});
    s.Circle({28, 74}, 9);
    s.Circle({72, 74}, 9);
    s.Circle({28, 74}, 3.5);
    s.Circle({72, 74}, 3.5);
    s.Circle({83, 62}, 2.5);
}

void Whale(Sketch& s) {
    s.Smooth(
        {{12, 56}, {20, 38}, {40, 30}, {60, 32}, {74, 42}, {80, 54}, {78, 66}, {60, 74}, {36, 74}, {18, 68}},
        true);
    // Both ends are points of the body's outline, which closes the tail.
    s.Line({{80, 54}, {88, 44}, {96, 36}, {92, 50}, {96, 64}, {86, 60}, {78, 66}});
    s.Smooth({{18, 68}, {40, 64}, {60, 66}, {78, 66}});
    s.Dot({28, 50}, 2.2);
    s.Arc({28, 58}, 6, 3, 20, 140);
    s.Smooth({{40, 30}, {38, 20}, {30, 14}});
    s.Smooth({{40, 30}, {42, 18}, {50, 12}});
    s.Circle({27, 11}, 3);
    s.Circle({53, 9}, 3);
    s.Circle({40, 8}, 3);
}

void Xylophone(Sketch& s) {
    s.Line({{10, 34}, {90, 44}});
    s.Line({{10, 74}, {90, 64}});
    for (int i = 0; i < 6; ++i) {
        // Bars are 8 wide with gaps of 4 and shrink by 5 at each step, from 60 long to 35, staying
        // centred on y = 54.
        const double left = 16 + 12.0 * i, top = 24 + 2.5 * i, bottom = 84 - 2.5 * i;
        s.Line({{left, top}, {left + 8, top}, {left + 8, bottom}, {left, bottom}}, true);
    }
    s.Line({{24, 96}, {44, 88}});
    s.Circle({47, 86.6}, 3.5);
    s.Line({{56, 96}, {74, 90}});
    s.Circle({77, 89}, 3.5);
}

void Yacht(Sketch& s) {
    s.Line({{12, 64}, {88, 64}, {75, 80}, {25, 80}}, true);
    s.Line({{50, 64}, {50, 8}});
    // Starts and ends on the mast, which closes the sail; the other sail and the flag work alike.
    s.Line({{50, 12}, {22, 60}, {50, 60}});
    s.Line({{50, 20}, {78, 60}, {50, 60}});
    s.Line({{50, 8}, {63, 12}, {50, 16}});
    // At y = 72, halfway down the hull, the sides have moved in 6.5 from 12 and 88.
    s.Line({{18.5, 72}, {81.5, 72}});
    for (const double x : {36.0, 50.0, 64.0}) s.Circle({x, 68}, 2.2);
    s.Smooth({{6, 88}, {18, 84}, {30, 88}, {42, 84}, {54, 88}, {66, 84}, {78, 88}, {94, 84}});
}

void Zebra(Sketch& s) {
    const Point body{46, 54};
    const double rx = 26, ry = 14;
    s.Ellipse(body, rx, ry);
    for (const double x : {26.0, 36.0, 52.0, 62.0}) {
        // x and x + 7 must both stay within the body, from 20 to 72; the legs cover 26 to 69. The
        // belly closes each leg at the top, and the lines at 74 and 82 cut it into three areas.
        const Point top = EllipseBottom(body, rx, ry, x), other = EllipseBottom(body, rx, ry, x + 7);
        s.Line({top, {x, 90}, {x + 7, 90}, other});
        s.Line({{x, 82}, {x + 7, 82}});
        s.Line({{x, 74}, {x + 7, 74}});
    }
    // A horse's head in profile, nose to the right, on a neck from the body's shoulder.
    const Point poll{66, 20}, throat{72, 34};
    s.Smooth({poll, {74, 12}, {84, 15}, {92, 27}, {95, 36}, {89, 41}, {80, 37}, throat}, true);
    // The neck's feet are computed on the back's curve, near (57, 41.3) and (70, 48.6), so the
    // body closes the neck below as the head does above.
    const Point neckBack = EllipseTop(body, rx, ry, 57), neckFront = EllipseTop(body, rx, ry, 70);
    s.Line({neckBack, poll});
    s.Line({neckFront, throat});
    // Each stripe joins points at the same share of both sides of the neck: t = 0.3 gives about
    // (59.7, 34.9) and (70.6, 44.2).
    for (const double t : {0.3, 0.6}) s.Line({Between(neckBack, poll, t), Between(neckFront, throat, t)});
    s.Line({{68, 18}, {65, 5}, {72.8, 13.2}});
    s.Smooth({{86.6, 19.2}, {85, 30}, {89, 41}});
    s.Dot({77, 22}, 1.9);
    s.Dot({91, 33}, 1.2);
    for (const double x : {30.0, 38.0, 46.0, 54.0}) {
        // Starts on the back and ends on the belly, so the stripes divide the body from edge to
        // edge.
        s.Smooth({EllipseTop(body, rx, ry, x), {x + 3, body.y}, EllipseBottom(body, rx, ry, x + 1)});
    }
    s.Smooth({OnEllipse(body, rx, ry, 190), {14, 58}, {12, 70}});
    s.Dot({12, 71}, 2.4);
}

}  // namespace

// Built on the first call and kept for the rest of the program, so the reference stays valid. The
// order here becomes the order of the book. Each name must be unique and fit for a folder, because
// BuildBook checks only the names of dropped pictures.
const std::vector<DrawnPicture>& LetterPictures() {
    static const std::vector<DrawnPicture> pictures{
        {"Apple", Apple},       {"Ball", Ball},
        {"Cat", Cat},           {"Duck", Duck},
        {"Egg", Egg},           {"Fish", Fish},
        {"Grapes", Grapes},     {"House", House},
        {"IceCream", IceCream}, {"Jellyfish", Jellyfish},
        {"Kite", Kite},         {"Ladybug", Ladybug},
        {"Mushroom", Mushroom}, {"Nest", Nest},
        {"Owl", Owl},           {"Pig", Pig},
        {"Quilt", Quilt},       {"Rocket", Rocket},
        {"Sun", Sun},           {"Tree", Tree},
        {"Umbrella", Umbrella}, {"Van", Van},
        {"Whale", Whale},       {"Xylophone", Xylophone},
        {"Yacht", Yacht},       {"Zebra", Zebra},
    };
    return pictures;
}

}  // namespace lineart
