#pragma once
// Shapes by signed distance in pixels (negative inside) with a pixel bounding box, for Canvas::fill. Combinators
// build compound outlines (suits, icons, faces) whose edges stay anti-aliased.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "canvas.h"

namespace assetgen {

inline constexpr float kPi = std::numbers::pi_v<float>;

struct Vec2 {
  float x, y;
};

struct Circle {
  float cx, cy, r;
  float distance(float x, float y) const { return std::hypot(x - cx, y - cy) - r; }
  Box bounds() const { return box_around(cx, cy, r, r); }
};

struct Ring {
  float cx, cy, r, half_width;
  float distance(float x, float y) const { return std::fabs(std::hypot(x - cx, y - cy) - r) - half_width; }
  Box bounds() const { return box_around(cx, cy, r + half_width, r + half_width); }
};

struct Ellipse {  // approximate distance, good enough for edges a few pixels wide
  float cx, cy, rx, ry;
  float distance(float x, float y) const {
    const float nx = (x - cx) / rx, ny = (y - cy) / ry;
    const float k = std::hypot(nx, ny);
    const float gx = nx / rx, gy = ny / ry;
    return (k - 1.0f) * k / std::max(std::hypot(gx, gy), 1e-6f);
  }
  Box bounds() const { return box_around(cx, cy, rx, ry); }
};

struct RoundedRect {
  float cx, cy, half_w, half_h, radius;
  float distance(float x, float y) const {
    const float qx = std::fabs(x - cx) - half_w + radius, qy = std::fabs(y - cy) - half_h + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
  }
  Box bounds() const { return box_around(cx, cy, half_w, half_h); }
};

// A stroke with round caps from a to b.
struct Capsule {
  Vec2 a, b;
  float half_width;
  float distance(float x, float y) const {
    const float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
    const float t = std::clamp((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-6f), 0.0f, 1.0f);
    return std::hypot(wx - ex * t, wy - ey * t) - half_width;
  }
  Box bounds() const {
    return {
        static_cast<int>(std::min(a.x, b.x) - half_width) - 2, static_cast<int>(std::min(a.y, b.y) - half_width) - 2,
        static_cast<int>(std::max(a.x, b.x) + half_width) + 2, static_cast<int>(std::max(a.y, b.y) + half_width) + 2};
  }
};

// A stroke along part of a circle: centred on direction `angle` (radians, y down), spanning +/- half_span.
struct Arc {
  float cx, cy, r, half_width, angle, half_span;
  float distance(float x, float y) const {
    const float dx = x - cx, dy = y - cy;
    float off = std::atan2(dy, dx) - angle;
    off = std::remainder(off, 2 * kPi);
    if (std::fabs(off) <= half_span) return std::fabs(std::hypot(dx, dy) - r) - half_width;
    const float end = angle + (off > 0 ? half_span : -half_span);
    return std::hypot(dx - r * std::cos(end), dy - r * std::sin(end)) - half_width;
  }
  Box bounds() const { return box_around(cx, cy, r + half_width, r + half_width); }
};

struct Polygon {
  std::vector<Vec2> points;
  float distance(float x, float y) const {
    float d = (x - points[0].x) * (x - points[0].x) + (y - points[0].y) * (y - points[0].y);
    float sign = 1;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Vec2 vi = points[i], vj = points[j];
      const float ex = vj.x - vi.x, ey = vj.y - vi.y, wx = x - vi.x, wy = y - vi.y;
      const float t = std::clamp((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-9f), 0.0f, 1.0f);
      const float bx = wx - ex * t, by = wy - ey * t;
      d = std::min(d, bx * bx + by * by);
      const bool c1 = y >= vi.y, c2 = y<vj.y, c3 = ex * wy> ey * wx;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
  }
  Box bounds() const {
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Vec2& p : points) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {static_cast<int>(x0) - 2, static_cast<int>(y0) - 2, static_cast<int>(x1) + 2, static_cast<int>(y1) + 2};
  }
};

// A regular star with `points` tips, the first pointing in direction `angle` (radians, y down).
Polygon star(float cx, float cy, float outer, float inner, int points, float angle = -kPi / 2);
// A regular polygon with `sides` corners, the first in direction `angle`.
Polygon regular_polygon(float cx, float cy, float r, int sides, float angle = -kPi / 2);

// The whole canvas, for full-image paints.
struct Everywhere {
  int width, height;
  float distance(float, float) const { return -1e9f; }
  Box bounds() const { return {0, 0, width, height}; }
};

inline Box box_grown(Box b, int margin) { return {b.x0 - margin, b.y0 - margin, b.x1 + margin, b.y1 + margin}; }

inline Box box_union(Box a, Box b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

template <class A, class B>
struct Union {
  A a;
  B b;
  float distance(float x, float y) const { return std::min(a.distance(x, y), b.distance(x, y)); }
  Box bounds() const { return box_union(a.bounds(), b.bounds()); }
};
template <class A, class B>
Union(A, B) -> Union<A, B>;

template <class A, class B>
struct Subtract {
  A a;
  B b;
  float distance(float x, float y) const { return std::max(a.distance(x, y), -b.distance(x, y)); }
  Box bounds() const { return a.bounds(); }
};
template <class A, class B>
Subtract(A, B) -> Subtract<A, B>;

template <class A, class B>
struct Intersect {
  A a;
  B b;
  float distance(float x, float y) const { return std::max(a.distance(x, y), b.distance(x, y)); }
  Box bounds() const {
    const Box p = a.bounds(), q = b.bounds();
    return {std::max(p.x0, q.x0), std::max(p.y0, q.y0), std::min(p.x1, q.x1), std::min(p.y1, q.y1)};
  }
};
template <class A, class B>
Intersect(A, B) -> Intersect<A, B>;

// The band of the given half width along a shape's edge.
template <class A>
struct Outline {
  A a;
  float half_width;
  float distance(float x, float y) const { return std::fabs(a.distance(x, y)) - half_width; }
  Box bounds() const { return box_grown(a.bounds(), static_cast<int>(half_width) + 2); }
};
template <class A>
Outline(A, float) -> Outline<A>;

// The shape grown (positive) or shrunk (negative) by `by` pixels, with rounded corners.
template <class A>
struct Grown {
  A a;
  float by;
  float distance(float x, float y) const { return a.distance(x, y) - by; }
  Box bounds() const { return box_grown(a.bounds(), static_cast<int>(std::max(by, 0.0f)) + 2); }
};
template <class A>
Grown(A, float) -> Grown<A>;

// The shape moved by (dx, dy): drop shadows and repeated motifs.
template <class A>
struct Moved {
  A a;
  float dx, dy;
  float distance(float x, float y) const { return a.distance(x - dx, y - dy); }
  Box bounds() const {
    const Box p = a.bounds();
    const int ix = static_cast<int>(std::floor(dx)), iy = static_cast<int>(std::floor(dy));
    return {p.x0 + ix - 1, p.y0 + iy - 1, p.x1 + ix + 2, p.y1 + iy + 2};
  }
};
template <class A>
Moved(A, float, float) -> Moved<A>;

}  // namespace assetgen
