/*
 * Turns a fill amount into quads with matching texture coordinates. fillQuads settles the empty
 * and full cases, cuts straight fills to a smaller rectangle and hands the angular ones to radial.
 * That walks the rectangle's outline from a start ray to an end ray, gathers the corners passed
 * between them, and joins the points to the centre as a fan. Positions and texture coordinates go
 * through the same linear mapping, so the picture is cut, not squeezed.
 */
#include "platform/render/gl/image_fill.h"

#include <algorithm>
#include <cmath>

namespace kz {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kEpsilon = 1e-5f;

FillQuad rectangle(const Rect& r, const Rect& uv, const Rect& part) {
    const auto map = [&](float x, float y) {
        return Vector2(uv.x + (x - r.x) / r.width * uv.width, uv.y + (y - r.y) / r.height * uv.height);
    };
    const float x0 = part.x, y0 = part.y, x1 = part.x + part.width, y1 = part.y + part.height;
    return {{Vector2(x0, y0), Vector2(x1, y0), Vector2(x1, y1), Vector2(x0, y1)},
            {map(x0, y0), map(x1, y0), map(x1, y1), map(x0, y1)}};
}

// Where a ray from `c`, inside or on the rectangle, leaves it.
Vector2 exitPoint(const Rect& r, Vector2 c, Vector2 d) {
    // The nearest edge the ray heads for decides. A component near zero never reaches its edges
    // and is skipped, which also avoids dividing by zero; a unit vector always has one component
    // large enough to make t finite.
    float t = INFINITY;
    if (d.x > kEpsilon) t = std::min(t, (r.x + r.width - c.x) / d.x);
    if (d.x < -kEpsilon) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > kEpsilon) t = std::min(t, (r.y + r.height - c.y) / d.y);
    if (d.y < -kEpsilon) t = std::min(t, (r.y - c.y) / d.y);
    return c + d * std::max(0.0f, t);
}

// Angles in radians, counter-clockwise from +x, in [0, 2 pi).
float wrapped(float a) {
    // fmod keeps the sign of its input, so a negative remainder is moved up a turn: -pi/2 becomes
    // 3 pi/2.
    a = std::fmod(a, 2.0f * kPi);
    return a < 0.0f ? a + 2.0f * kPi : a;
}

int radial(const Rect& r, const Rect& uv, FillMethod method, int origin, bool clockwise, float amount,
           std::array<FillQuad, 3>& out) {
    Vector2 centre = r.center();
    float start = 0.0f, span = 2.0f * kPi;
    if (method == FillMethod::Radial360) {
        // Towards the origin side: bottom, right, top, left.
        static constexpr float kTowards[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
        start = kTowards[origin];
    } else if (method == FillMethod::Radial180) {
        static constexpr float kInward[4] = {0.5f * kPi, kPi, 1.5f * kPi, 0.0f};
        const Vector2 sides[4] = {{r.center().x, r.y}, {r.x + r.width, r.center().y},
                                  {r.center().x, r.y + r.height}, {r.x, r.center().y}};
        centre = sides[origin];
        span = kPi;
        // Starts half the span to one side of the inward direction, so the sweep stays inside the
        // rectangle. From the bottom side, clockwise starts at pi (left) and ends at 0 (right).
        start = kInward[origin] + (clockwise ? 0.5f : -0.5f) * kPi;
    } else {
        static constexpr float kBisector[4] = {0.25f * kPi, -0.25f * kPi, 1.25f * kPi, 0.75f * kPi};
        const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height},
                                    {r.x + r.width, r.y}};
        centre = corners[origin];
        span = 0.5f * kPi;
        start = kBisector[origin] + (clockwise ? 0.25f : -0.25f) * kPi;
    }
    const float sweep = span * amount;
    const float direction = clockwise ? -1.0f : 1.0f;
    const auto along = [&](float angle) {
        Vector2 d(std::cos(angle), std::sin(angle));
        // cos and sin of a right angle leave a tiny remainder; zeroing it keeps points exactly on
        // an edge the ray runs along.
        if (std::abs(d.x) < kEpsilon) d.x = 0.0f;
        if (std::abs(d.y) < kEpsilon) d.y = 0.0f;
        return d;
    };

    // The outline: where the start ray leaves, the corners swept past, where the end ray leaves.
    Vector2 points[6];
    int count = 0;
    points[count++] = exitPoint(r, centre, along(start));
    struct Swept {
        float angle;
        Vector2 corner;
    } swept[4];
    int corners = 0;
    for (Vector2 corner : {Vector2(r.x, r.y), Vector2(r.x + r.width, r.y), Vector2(r.x + r.width, r.y + r.height),
                           Vector2(r.x, r.y + r.height)}) {
        const Vector2 d = corner - centre;
        // For Radial90 the centre is itself a corner, with no direction to measure.
        if (std::abs(d.x) < kEpsilon && std::abs(d.y) < kEpsilon) continue;
        // The angle from the start ray in the sweep's own direction. On a square filled clockwise
        // from the bottom, the lower left corner is at -3 pi/4 and the start at -pi/2, giving
        // pi/4.
        const float a = wrapped(direction * (std::atan2(d.y, d.x) - start));
        // Corners on either end ray are left out, since exitPoint already supplies them.
        if (a > kEpsilon && a < sweep - kEpsilon) swept[corners++] = {a, corner};
    }
    // At most four corners: an insertion sort (std::sort here trips g++ 12's -Warray-bounds at -O3).
    for (int i = 1; i < corners; ++i)
        for (int j = i; j > 0 && swept[j].angle < swept[j - 1].angle; --j) std::swap(swept[j], swept[j - 1]);
    for (int i = 0; i < corners; ++i) points[count++] = swept[i].corner;
    points[count++] = exitPoint(r, centre, along(start + direction * sweep));

    // A fan about the centre, two triangles to a quad.
    const auto map = [&](Vector2 p) {
        return Vector2(uv.x + (p.x - r.x) / r.width * uv.width, uv.y + (p.y - r.y) / r.height * uv.height);
    };
    int quads = 0;
    // Quads share their border point, hence the step of two. Six points give three quads; with an
    // even count the last quad repeats its final point, so its second triangle has no area.
    for (int i = 0; i + 1 < count; i += 2) {
        const Vector2 a = points[i], b = points[i + 1], c = points[std::min(i + 2, count - 1)];
        out[quads++] = {{centre, a, b, c}, {map(centre), map(a), map(b), map(c)}};
    }
    return quads;
}

}  // namespace

int fillQuads(const Rect& rect, const Rect& uv, FillMethod method, int origin, bool clockwise, float amount,
              std::array<FillQuad, 3>& out) {
    // Written as negated comparisons so that NaN also counts as empty.
    if (!(amount > 0.0f) || !(rect.width > 0.0f) || !(rect.height > 0.0f)) return 0;
    if (amount >= 1.0f) {
        out[0] = rectangle(rect, uv, rect);
        return 1;
    }
    Rect part = rect;
    switch (method) {
        case FillMethod::Horizontal:
            part.width = rect.width * amount;
            // Filling from the far side moves the start: x 0, width 100 and amount 0.25 leave 75
            // to 100.
            if (origin == 1) part.x = rect.x + rect.width - part.width;
            out[0] = rectangle(rect, uv, part);
            return 1;
        case FillMethod::Vertical:
            part.height = rect.height * amount;
            if (origin == 1) part.y = rect.y + rect.height - part.height;
            out[0] = rectangle(rect, uv, part);
            return 1;
        case FillMethod::Radial90:
        case FillMethod::Radial180:
        case FillMethod::Radial360:
            // The origin indexes tables of four, so it is clamped first.
            return radial(rect, uv, method, std::clamp(origin, 0, 3), clockwise, amount, out);
    }
    return 0;
}

}  // namespace kz
