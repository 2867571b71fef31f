/*
 * Implements bounds-checked component access and normalisation for Vector4; both operator[] forms
 * share one lookup, the const one returning a copy.
 */
#include "platform/core/vector4.h"

namespace kz {

float& Vector4::operator[](int index) {
    static constexpr float Vector4::*kMembers[] = {&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w};
    return detail::componentAt(*this, kMembers, index, "Vector4");
}

float Vector4::operator[](int index) const {
    return (*const_cast<Vector4*>(this))[index];
}

Vector4 Vector4::normalized() const {
    float mag = magnitude();
    return mag > 1e-5f ? *this / mag : zero();
}

}  // namespace kz
