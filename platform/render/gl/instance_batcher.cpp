/*
 * Collects instances in any order and groups them into runs that can each be drawn at once. add
 * stores the instance and a small sort entry pointing at it; finish sorts the entries, then copies
 * the instances into that order and records each run's start and count. clear empties it all for
 * the next round.
 */
#include "platform/render/gl/instance_batcher.h"

#include <algorithm>

namespace kz {

InstanceData InstanceData::make(const Matrix4x4& model, const Color& color, const Vector4& uvTransform) {
    InstanceData d;
    for (int r = 0; r < 3; ++r) d.modelRows[r] = model.GetRow(r);
    const Vector3 x{model(0, 0), model(1, 0), model(2, 0)};
    const Vector3 y{model(0, 1), model(1, 1), model(2, 1)};
    const Vector3 z{model(0, 2), model(1, 2), model(2, 2)};
    // Cross products of the axes give the inverse transpose up to scale, without dividing by a
    // determinant that may be zero. Scale (2, 1, 1) yields columns (1, 0, 0), (0, 2, 0), (0, 0,
    // 2). A mirrored model has a negative determinant, which the sign undoes. Lengths are not
    // kept.
    const Vector3 cx = Vector3::Cross(y, z);
    const float sign = Vector3::Dot(x, cx) < 0.0f ? -1.0f : 1.0f;
    d.normalColumns[0] = Vector4(cx * sign, 0.0f);
    d.normalColumns[1] = Vector4(Vector3::Cross(z, x) * sign, 0.0f);
    d.normalColumns[2] = Vector4(Vector3::Cross(x, y) * sign, 0.0f);
    d.color = color;
    d.uvTransform = uvTransform;
    return d;
}

Vector3 InstanceData::transformPoint(const Vector3& p) const {
    const Vector4 h(p, 1.0f);
    return {Vector4::Dot(modelRows[0], h), Vector4::Dot(modelRows[1], h), Vector4::Dot(modelRows[2], h)};
}

Vector3 InstanceData::transformNormal(const Vector3& n) const {
    const auto column = [&](int c) {
        return Vector3(normalColumns[c].x, normalColumns[c].y, normalColumns[c].z);
    };
    return column(0) * n.x + column(1) * n.y + column(2) * n.z;
}

uint64_t BatchKey::packed() const {
    // Detail has 8 bits before it runs into primitive: primitive 3, detail 1, texture 7 pack to
    // 0x030100000007.
    return (static_cast<uint64_t>(transparent) << 63) | (static_cast<uint64_t>(mirrored) << 62) |
           (static_cast<uint64_t>(primitive) << 40) | (static_cast<uint64_t>(detail) << 32) | texture;
}

void InstanceBatcher::clear() {
    added_.clear();
    entries_.clear();
    sorted_.clear();
    batches_.clear();
}

void InstanceBatcher::add(const BatchKey& key, float depth, const InstanceData& instance) {
    entries_.push_back(
        {key.packed(), key.transparent ? -depth : depth, static_cast<uint32_t>(added_.size()), key});
    added_.push_back(instance);
}

void InstanceBatcher::finish() {
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.packed != b.packed) return a.packed < b.packed;
        if (a.order != b.order) return a.order < b.order;
        // std::sort is not stable; the index keeps ties in the order they were added.
        return a.index < b.index;
    });
    sorted_.clear();
    batches_.clear();
    for (const Entry& e : entries_) {
        // Equal keys are now adjacent, so a changed key starts a batch: A, B, A becomes A from 0
        // with 2, B from 2 with 1.
        if (batches_.empty() || batches_.back().key.packed() != e.packed)
            batches_.push_back({e.key, static_cast<uint32_t>(sorted_.size()), 0});
        ++batches_.back().count;
        sorted_.push_back(added_[e.index]);
    }
}

}  // namespace kz
