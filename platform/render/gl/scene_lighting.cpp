/*
 * Cuts a frame's lights, fog and sky down to the few fixed-size terms the shaders take.
 * lightScene() comes first and copies the best suns and lamps into small arrays; lampsReaching()
 * then picks from those arrays for one shape, so its indices do not refer to the original light
 * list. Both choose through the same sorted, fixed-size list. Fog becomes coefficients of one
 * formula, and the sky's colours are mixed with the fog's so that the two agree.
 */
#include "platform/render/gl/scene_lighting.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/render/gl/view_frustum.h"
#include "platform/render/render_settings.h"

namespace kz {

namespace {

// A fog that starts where it ends thickens from none to all over a millimetre.
constexpr float kFogWall = 1000.0f;

float brightness(const Color& c) {
    return std::max({c.r, c.g, c.b});
}

// Keeps the `size` best of a stream of candidates, best first, without allocating.
template <size_t N>
class Best {
public:
    // Inserts from the worst end. With N = 2 holding 5 and 3, offering 4 starts at the last slot,
    // finds that 5 is not smaller and overwrites the 3. On equal scores the earlier candidate
    // stays ahead.
    void offer(float score, int index) {
        if (size_ == N && score <= items_[N - 1].first) return;
        size_t at = std::min(size_, N - 1);
        while (at > 0 && items_[at - 1].first < score) {
            items_[at] = items_[at - 1];
            --at;
        }
        items_[at] = {score, index};
        size_ = std::min(size_ + 1, N);
    }
    size_t size() const { return size_; }
    int operator[](size_t i) const { return items_[i].second; }

private:
    std::array<std::pair<float, int>, N> items_{};
    size_t size_ = 0;
};

}  // namespace

FogTerms FogTerms::of(const RenderSettings& settings) {
    FogTerms t;
    if (!settings.fog) return t;
    switch (settings.fogMode) {
        case FogMode::Linear: {
            const float start = settings.fogStartDistance;
            const float end = settings.fogEndDistance;
            // A fog that does not end after it starts is a wall at the end distance.
            const float scale = end > start ? 1.0f / (end - start) : kFogWall;
            t.linearScale = scale;
            // Start 10 and end 60 give a scale of 0.02 and an offset of -0.2, so distance 35 is
            // half fogged. A wall at 50 has the offset -49999, which brings the sum to 1 at 50.
            t.linearOffset = end > start ? -start * scale : 1.0f - end * scale;
            break;
        }
        case FogMode::Exponential:
        case FogMode::ExponentialSquared:
            t.linear = 0.0f;
            t.density = settings.fogDensity;
            t.squared = settings.fogMode == FogMode::ExponentialSquared ? 1.0f : 0.0f;
            break;
    }
    return t;
}

float FogTerms::amount(float distance) const {
    const float d = std::max(distance, 0.0f);
    const float x = d * density;
    // At density 0.02 and distance 100, x is 2: the plain form gives 1 - e^-2, about 0.86, the
    // squared one 1 - e^-4, about 0.98.
    const float exponential = 1.0f - std::exp(-Mathf::LerpUnclamped(x, x * x, squared));
    return Mathf::Clamp01(Mathf::LerpUnclamped(exponential, d * linearScale + linearOffset, linear));
}

SceneLighting lightScene(const std::vector<LightSample>& lights, const RenderSettings& settings,
                         const Vector3& cameraPosition, const ViewFrustum& frustum) {
    SceneLighting out;
    Best<SceneLighting::kMaxSuns> suns;
    Best<SceneLighting::kMaxLamps> lamps;
    for (size_t i = 0; i < lights.size(); ++i) {
        const LightSample& l = lights[i];
        // A black light adds nothing and must not take a slot from one that does.
        if (brightness(l.color) <= 0.0f) continue;
        if (l.type == LightType::Directional) {
            suns.offer(brightness(l.color), static_cast<int>(i));
        } else if (l.range > 0.0f && frustum.sees(l.position, l.range)) {
            // Nearer reach first: a lamp the camera stands in scores highest.
            lamps.offer(l.range - Vector3::Distance(l.position, cameraPosition), static_cast<int>(i));
        }
    }
    out.sunCount = static_cast<int>(suns.size());
    for (int s = 0; s < out.sunCount; ++s) {
        out.sunDirection[s] = lights[suns[s]].direction;
        out.sunColor[s] = lights[suns[s]].color;
    }
    out.lampCount = static_cast<int>(lamps.size());
    for (int s = 0; s < out.lampCount; ++s) {
        const LightSample& l = lights[lamps[s]];
        out.lampPositionRange[s] = Vector4(l.position, l.range);
        out.lampColor[s] = l.color;
        // A cone of 30 degrees gives cos 15, about 0.97. No cosine is as low as -2, so a point
        // light's value cannot be mistaken for a cone.
        const float cosHalf = l.type == LightType::Spot
                                  ? std::cos(Mathf::Clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad)
                                  : -2.0f;
        out.lampSpot[s] = Vector4(l.direction, cosHalf);
    }
    out.ambientSky = settings.ambientSkyColor;
    out.ambientEquator = settings.ambientEquatorColor;
    out.ambientGround = settings.ambientGroundColor;
    out.fog = FogTerms::of(settings);
    out.fogColor = settings.fogColor;
    return out;
}

LampList lampsReaching(const SceneLighting& lighting, const Vector3& centre, float radius, int maxLamps) {
    static_assert(SceneLighting::kMaxLamps <= 8, "three bits a lamp");
    Best<kMaxLampsPerShape> nearest;
    for (int i = 0; i < lighting.lampCount; ++i) {
        const Vector4& lamp = lighting.lampPositionRange[i];
        // Distance from the lamp to the shape's bounding sphere, negative when the lamp is inside
        // it. It is offered negated, as Best keeps the highest scores.
        const float gap = Vector3::Distance(Vector3(lamp.x, lamp.y, lamp.z), centre) - radius;
        if (gap < lamp.w) nearest.offer(-gap, i);
    }
    LampList out;
    // The list is sorted, so a lower limit drops the farthest lamps. `maxLamps` must not be
    // negative: std::clamp needs its bounds in order.
    out.count = std::clamp(static_cast<int>(nearest.size()), 0, maxLamps);
    // Lamps 5 then 2 pack as 5 + 2 * 8 = 21. Unused places read as lamp 0, so the count has to go
    // along.
    for (int k = 0; k < out.count; ++k) out.packed |= nearest[k] << (3 * k);
    return out;
}

SkyColors skyColors(const Color& background, const RenderSettings& settings, float farClip) {
    const auto mix = [](const Color& a, const Color& b, float t) {
        return Color(Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t), 1.0f);
    };
    const Color opaque(background.r, background.g, background.b, 1.0f);
    if (settings.fog) {
        const Color fog(settings.fogColor.r, settings.fogColor.g, settings.fogColor.b, 1.0f);
        return {mix(opaque, fog, settings.fogAmount(farClip)), fog, fog};
    }
    // Without fog the horizon goes 45% of the way to white: a channel of 0.2 becomes 0.56.
    const Color horizon = mix(opaque, Color::white(), 0.45f);
    return {opaque, horizon, mix(horizon, settings.ambientGroundColor, 0.6f)};
}

}  // namespace kz
