#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
};

// RGBA, each channel nominally 0..1. Colour channels above 1 brighten when drawn.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // From 0..255 channels (32-bit colours).
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

// Axis-aligned rectangle, lower-left corner plus size (y up).
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
    constexpr bool operator==(const Rect&) const = default;
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr float Right() const { return x + w; }
    constexpr float Top() const { return y + h; }
};

// 2D affine transform with a depth: world = M * local + t. Depth composes additively,
// scaled by the parent's z scale.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1; // column-major 2x2: x' = a*x + c*y, y' = b*x + d*y
    float tx = 0, ty = 0, tz = 0;
    float sz = 1;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine operator*(const Affine& child) const {
        Affine r;
        r.a = a * child.a + c * child.b;
        r.b = b * child.a + d * child.b;
        r.c = a * child.c + c * child.d;
        r.d = b * child.c + d * child.d;
        Vec2 t = Apply({child.tx, child.ty});
        r.tx = t.x;
        r.ty = t.y;
        r.tz = tz + sz * child.tz;
        r.sz = sz * child.sz;
        return r;
    }
    // The axis-aligned box around a rectangle after this transform.
    Rect ApplyBounds(const Rect& r) const {
        const Vec2 corners[] = {Apply({r.x, r.y}), Apply({r.Right(), r.y}), Apply({r.x, r.Top()}),
                                Apply({r.Right(), r.Top()})};
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (const Vec2& c : corners) {
            x0 = c.x < x0 ? c.x : x0;
            x1 = c.x > x1 ? c.x : x1;
            y0 = c.y < y0 ? c.y : y0;
            y1 = c.y > y1 ? c.y : y1;
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Rotation of the x axis in degrees and the signed scales, for drawing.
    float RotationDegrees() const { return std::atan2(b, a) * 57.29577951308232f; }
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const {
        float det = a * d - b * c;
        float sx = ScaleX();
        return sx == 0 ? std::sqrt(c * c + d * d) : det / sx;
    }
};

} // namespace engine
