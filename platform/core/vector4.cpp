#include "platform/core/vector4.h"

namespace kz {

float& Vector4::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            detail::logBadComponentIndex("Vector4", index);
            return w;
    }
}

float Vector4::operator[](int index) const {
    return (*const_cast<Vector4*>(this))[index];
}

Vector4 Vector4::normalized() const {
    float mag = magnitude();
    return mag > 1e-5f ? *this / mag : zero();
}

}  // namespace kz
