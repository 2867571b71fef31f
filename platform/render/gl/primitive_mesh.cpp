/*
 * Builds the vertices and indices of the built-in shapes. buildPrimitiveMesh() picks a
 * tessellation and a builder: the cube and the flat shapes are made of addFace() squares, the
 * round ones of vertex rings joined by stitchRings(). Their triangles all end in addTriangle(),
 * which settles the winding from the normals, so a builder may list corners in either direction
 * but must add the vertices, with outward normals, first.
 */
#include "platform/render/gl/primitive_mesh.h"

#include <cmath>

#include "platform/core/mathf.h"

namespace kz {

namespace {

constexpr float kRadius = 0.5f;

struct Tessellation {
    int slices;  // around y
    int rings;   // pole to pole
};

// Ring counts must stay even, so that one ring of vertices falls on the equator, where a capsule
// is parted.
Tessellation tessellationFor(MeshDetail detail) {
    switch (detail) {
        case MeshDetail::Tiny:
            return {6, 4};
        case MeshDetail::Coarse:
            return {8, 4};
        case MeshDetail::Medium:
            return {12, 6};
        case MeshDetail::Fine:
            break;
    }
    return {24, 12};
}

// Winds the triangle to face the way its vertices' normals point; a triangle
// with no area (at a pole) is left out.
void addTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const MeshVertex& va = mesh.vertices[a];
    const MeshVertex& vb = mesh.vertices[b];
    const MeshVertex& vc = mesh.vertices[c];
    const Vector3 face = Vector3::Cross(vb.position - va.position, vc.position - va.position);
    // The cross product's length is twice the area, so this drops triangles below about 5e-7
    // square units.
    if (face.sqrMagnitude() < 1e-12f) return;
    const Vector3 normal = va.normal + vb.normal + vc.normal;
    // The world is left-handed, so a cross product along the normal means the triangle is seen
    // from its back; swapping two corners turns it over.
    if (Vector3::Dot(face, normal) > 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// The corners must follow one another around the edge, since the quad is split along the diagonal
// from a to c.
void addQuad(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    addTriangle(mesh, a, b, c);
    addTriangle(mesh, a, c, d);
}

uint32_t addVertex(MeshData& mesh, const Vector3& position, const Vector3& normal, const Vector2& uv) {
    mesh.vertices.push_back({position, normal, uv});
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

// A flat square of `size` across, centred at `centre`, facing `normal`, with
// `up` as the texture's up: the texture reads the right way round from the front.
void addFace(MeshData& mesh, const Vector3& centre, const Vector3& normal, const Vector3& up, float size) {
    // For the quad, normal -z and up +y give right = +x, which is to the right for a viewer
    // looking along +z.
    const Vector3 right = Vector3::Cross(normal, up);
    const float h = size * 0.5f;
    const uint32_t a = addVertex(mesh, centre - right * h - up * h, normal, {0.0f, 0.0f});
    const uint32_t b = addVertex(mesh, centre + right * h - up * h, normal, {1.0f, 0.0f});
    const uint32_t c = addVertex(mesh, centre + right * h + up * h, normal, {1.0f, 1.0f});
    const uint32_t d = addVertex(mesh, centre - right * h + up * h, normal, {0.0f, 1.0f});
    addQuad(mesh, a, b, c, d);
}

// Joins ring r to ring r + 1 of a grid of rings with (slices + 1) vertices each.
void stitchRings(MeshData& mesh, uint32_t first, int rings, int slices) {
    // Each ring's last vertex repeats the place of its first, so the loop below needs no
    // wrap-around. With 6 slices the stride is 7.
    const uint32_t stride = static_cast<uint32_t>(slices + 1);
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < slices; ++s) {
            const uint32_t a = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            addQuad(mesh, a, a + 1, a + 1 + stride, a + stride);
        }
}

Vector3 onCircle(int slice, int slices) {
    const float theta = 2.0f * Mathf::PI * static_cast<float>(slice) / static_cast<float>(slices);
    return {std::cos(theta), 0.0f, std::sin(theta)};
}

// A ball of radius 0.5; with `stretch` > 0 the halves part by that much along
// y, making a capsule. Rings of (slices + 1) vertices (the seam is doubled for
// the texture) run from the bottom up, between one vertex at each pole.
MeshData roundShape(Tessellation t, float stretch) {
    MeshData mesh;
    const int half = t.rings / 2;
    // Spreads v evenly over the full height: a capsule 2 tall has v 0 at the bottom pole, 0.25 and
    // 0.75 at its two equators and 1 at the top.
    const float height = 2.0f * kRadius + stretch;
    const auto add = [&](const Vector3& normal, float lift, float u) {
        const Vector3 position = normal * kRadius + Vector3{0.0f, lift, 0.0f};
        return addVertex(mesh, position, normal, {u, position.y / height + 0.5f});
    };
    const uint32_t bottom = add(Vector3::down(), -0.5f * stretch, 0.5f);
    const uint32_t firstRing = bottom + 1;
    int rings = 0;
    for (int step = 1; step < t.rings; ++step) {
        // Latitude from -90 to 90 degrees, poles excluded: with 4 rings, steps 1 to 3 give -45, 0
        // and 45.
        const float phi = Mathf::PI * (static_cast<float>(step) / static_cast<float>(t.rings) - 0.5f);
        // A capsule repeats the equator: once for each half.
        const bool equator = stretch > 0.0f && step == half;
        // The two copies share normals but lie at -0.5 and +0.5 times the stretch, so the band
        // stitched between them is the capsule's straight wall. With 4 rings a sphere gets 3
        // vertex rings, a capsule 4.
        for (int copy = 0; copy < (equator ? 2 : 1); ++copy) {
            const bool upper = step > half || (equator && copy == 1);
            for (int s = 0; s <= t.slices; ++s) {
                const Vector3 around = onCircle(s, t.slices);
                add({around.x * std::cos(phi), std::sin(phi), around.z * std::cos(phi)},
                    (upper ? 0.5f : -0.5f) * stretch, static_cast<float>(s) / static_cast<float>(t.slices));
            }
            ++rings;
        }
    }
    const uint32_t top = add(Vector3::up(), 0.5f * stretch, 0.5f);
    stitchRings(mesh, firstRing, rings, t.slices);
    // Relies on the rings being contiguous after the bottom vertex, with nothing else added
    // between them.
    const uint32_t lastRing = firstRing + static_cast<uint32_t>((rings - 1) * (t.slices + 1));
    for (uint32_t s = 0; s < static_cast<uint32_t>(t.slices); ++s) {
        // Both fans list the rim in the same direction although they face opposite ways;
        // addTriangle() turns whichever needs it.
        addTriangle(mesh, bottom, firstRing + s, firstRing + s + 1);
        addTriangle(mesh, top, lastRing + s, lastRing + s + 1);
    }
    return mesh;
}

MeshData cylinder(Tessellation t) {
    MeshData mesh;
    for (float y : {-1.0f, 1.0f})
        for (int s = 0; s <= t.slices; ++s) {
            const Vector3 around = onCircle(s, t.slices);
            // Wall normals are horizontal, so the caps add rim vertices of their own to keep the
            // edge sharp.
            addVertex(mesh, around * kRadius + Vector3{0.0f, y, 0.0f}, around,
                      {static_cast<float>(s) / static_cast<float>(t.slices), (y + 1.0f) * 0.5f});
        }
    stitchRings(mesh, 0, 2, t.slices);
    // Each cap a fan from its first rim vertex.
    for (float y : {-1.0f, 1.0f}) {
        const Vector3 normal{0.0f, y, 0.0f};
        const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
        for (int s = 0; s < t.slices; ++s) {
            const Vector3 around = onCircle(s, t.slices) * kRadius;
            // The normal doubles as the offset to the cap's height, because the caps lie at y = -1
            // and y = 1.
            addVertex(mesh, around + normal, normal, {around.x + 0.5f, around.z + 0.5f});
        }
        // A fan without a centre vertex takes slices - 2 triangles: 4 for 6 slices.
        for (uint32_t s = 1; s + 1 < static_cast<uint32_t>(t.slices); ++s)
            addTriangle(mesh, first, first + s, first + s + 1);
    }
    return mesh;
}

MeshData cube() {
    MeshData mesh;
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            const Vector3 normal = axes[axis] * sign;
            // The y faces need another up: one parallel to the normal would make the cross product
            // in addFace() zero and the face flat.
            const Vector3 up = axis == 1 ? Vector3::forward() : Vector3::up();
            addFace(mesh, normal * 0.5f, normal, up, 1.0f);
        }
    return mesh;
}

}  // namespace

MeshData buildPrimitiveMesh(PrimitiveType type, MeshDetail detail) {
    const Tessellation t = tessellationFor(detail);
    switch (type) {
        case PrimitiveType::Sphere:
            return roundShape(t, 0.0f);
        case PrimitiveType::Capsule:
            // The stretch is the total height less the two half balls: 2 - 2 * 0.5 = 1.
            return roundShape(t, 2.0f - 2.0f * kRadius);
        case PrimitiveType::Cylinder:
            return cylinder(t);
        case PrimitiveType::Cube:
            return cube();
        case PrimitiveType::Plane: {
            MeshData mesh;
            addFace(mesh, Vector3::zero(), Vector3::up(), Vector3::forward(), 1.0f);
            return mesh;
        }
        case PrimitiveType::Quad: {
            MeshData mesh;
            addFace(mesh, Vector3::zero(), Vector3::back(), Vector3::up(), 1.0f);
            return mesh;
        }
    }
    return {};
}

// Must name the shapes whose builders use the tessellation.
bool isRound(PrimitiveType type) {
    return type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder;
}

bool isFlat(PrimitiveType type) {
    return type == PrimitiveType::Plane || type == PrimitiveType::Quad;
}

// Must agree with the builders: a capsule reaches 0.5 of radius plus 0.5 of lift, so 1 along y.
Vector3 primitiveHalfExtents(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder:
            return {kRadius, 1.0f, kRadius};
        case PrimitiveType::Plane:
            return {0.5f, 0.0f, 0.5f};
        case PrimitiveType::Quad:
            return {0.5f, 0.5f, 0.0f};
        case PrimitiveType::Sphere:
        case PrimitiveType::Cube:
            break;
    }
    return {0.5f, 0.5f, 0.5f};
}

}  // namespace kz
