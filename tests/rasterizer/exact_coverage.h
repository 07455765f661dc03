#pragma once
// The exact share of a pixel a convex polygon covers, worked out by cutting the polygon to the
// pixel: what anti-aliased fills are checked against.

#include <cmath>
#include <vector>

namespace render_testing {

struct Corner {
    double x, y;
};
using Polygon = std::vector<Corner>;

// The part of a polygon inside x * nx + y * ny <= limit.
inline Polygon Cut(const Polygon& in, double nx, double ny, double limit) {
    Polygon out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Corner p = in[i], q = in[(i + 1) % in.size()];
        const double dp = p.x * nx + p.y * ny - limit, dq = q.x * nx + q.y * ny - limit;
        if (dp <= 0) out.push_back(p);
        if ((dp < 0) != (dq < 0) && dp != dq) {
            const double t = dp / (dp - dq);
            out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
        }
    }
    return out;
}

inline double Area(const Polygon& p) {
    double twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        twice += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return std::fabs(twice) / 2;
}

// The exact share of pixel (x, y) a convex polygon covers.
inline double ExactCoverage(const Polygon& shape, int x, int y) {
    Polygon p = Cut(shape, -1, 0, -x);
    p = Cut(p, 1, 0, x + 1);
    p = Cut(p, 0, -1, -y);
    p = Cut(p, 0, 1, y + 1);
    return Area(p);
}

}  // namespace render_testing
