#pragma once

#include <string>

#include "platform/store/store.h"

namespace kz::test {

// Keys one frame of the crash writer sets: one of them cycles through kCycle names, and a string
// long enough that a frame spans several database pages.
constexpr int kCycle = 37;

inline std::string cycleKey(int slot) {
    return "k" + std::to_string(slot);
}
inline float frameFloat(int frame) {
    return static_cast<float>(frame) * 0.5f;
}
inline std::string frameLabel(int frame) {
    return "кадр " + std::to_string(frame);
}
inline std::string framePadding(int frame) {
    return std::string(3000 + frame % 1000, static_cast<char>('a' + frame % 26));
}

inline void writeCrashFrame(Store& store, int frame) {
    store.setInt("frame", frame);
    store.setInt(cycleKey(frame % kCycle), frame);
    store.setFloat("half", frameFloat(frame));
    store.setString("label", frameLabel(frame));
    store.setString("padding", framePadding(frame));
}

}  // namespace kz::test
