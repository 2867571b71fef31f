/*
 * Converts float colours to bytes, blends byte colours and gives indexed access to a Color's
 * channels.
 */
#include "platform/core/color.h"

namespace kz {

namespace {

uint8_t toByte(float channel) {
    // Clamping comes first because casting an out-of-range float to a byte is undefined; 0.5
    // becomes 127.5 and rounds to 128.
    return static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f));
}

// Rounds down like a byte cast of the float, clamped so an unclamped t cannot wrap.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    // The difference is taken as int, so it may be negative: 200 to 100 at t 0.5 gives 150.
    float value = Mathf::Clamp(a + (b - a) * t, 0.0f, 255.0f);
    return static_cast<uint8_t>(value);
}

}  // namespace

Color32::Color32(const Color& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

Color32 Color32::Lerp(Color32 a, Color32 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color32 Color32::LerpUnclamped(Color32 a, Color32 b, float t) {
    return {lerpByte(a.r, b.r, t), lerpByte(a.g, b.g, t), lerpByte(a.b, b.b, t), lerpByte(a.a, b.a, t)};
}

float& Color::operator[](int index) {
    static constexpr float Color::*kMembers[] = {&Color::r, &Color::g, &Color::b, &Color::a};
    return detail::componentAt(*this, kMembers, index, "Color");
}

float Color::operator[](int index) const {
    // The cast only shares the lookup; the element is read, not written.
    return (*const_cast<Color*>(this))[index];
}

}  // namespace kz
