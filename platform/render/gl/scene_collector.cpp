/*
 * Turns a world's transform hierarchy into one frame's draw lists. viewOf() works out the camera's
 * matrices and culling terms, and the caller may adjust the limits in that View before collect().
 * The walk goes from the roots down, handing world matrix, figure pose and outline from parent to
 * child. Lights can turn up after the shapes they reach, so lighting is picked once the walk is
 * over and written back into the shapes by index, before the batches are finished.
 */
#include "platform/render/gl/scene_collector.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl/figure_pose.h"
#include "platform/render/light.h"
#include "platform/render/mesh_outline.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/terrain.h"

namespace kz {

namespace {

// Fog this thick leaves nothing of a shape to see.
constexpr float kFogHides = 0.995f;

Vector3 column(const Matrix4x4& m, int c) {
    return {m(0, c), m(1, c), m(2, c)};
}

Matrix4x4 localMatrix(const Transform& t) {
    return Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
}

// The first enabled renderer of the object: the shape a figure part turns about.
const MeshRenderer* shapeOf(const GameObject& go) {
    for (const auto& c : go.components())
        if (auto* r = dynamic_cast<const MeshRenderer*>(c.get()); r && r->enabled()) return r;
    return nullptr;
}

// Grows `bounds` by the shapes at and below `t`; `toRoot` takes t's space to the figure root's.
void growBounds(const Transform& t, const Matrix4x4& toRoot, FigureBounds& bounds, bool& any) {
    for (const auto& c : t.gameObject().components()) {
        auto* r = dynamic_cast<const MeshRenderer*>(c.get());
        if (!r || !r->enabled()) continue;
        const Vector3 h = primitiveHalfExtents(r->primitive);
        // Takes all eight corners, since a rotated box's extremes can lie at any of them. The bits
        // of `corner` choose the signs: 5 is binary 101, giving +x, -y, +z.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local{corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z};
            const Vector3 p = toRoot.MultiplyPoint3x4(local);
            // The first point replaces the default bounds, which would otherwise count as part of
            // the figure.
            bounds.min = any ? Vector3::Min(bounds.min, p) : p;
            bounds.max = any ? Vector3::Max(bounds.max, p) : p;
            any = true;
        }
    }
    for (const Transform* child : t.children())
        if (child->gameObject().activeSelf()) growBounds(*child, toRoot * localMatrix(*child), bounds, any);
}

// Measured in the root's own space, so the root's position, rotation and scale do not count, and
// from the children's unposed transforms.
FigureBounds figureBounds(const Transform& root) {
    FigureBounds found;
    bool any = false;
    growBounds(root, Matrix4x4::identity(), found, any);
    return any ? found : FigureBounds{};
}

}  // namespace

SceneCollector::View SceneCollector::viewOf(const Camera& camera, const RenderSettings& settings, int width,
                                            int height) {
    View v;
    const Matrix4x4 projection =
        camera.projectionMatrix(static_cast<float>(width) / static_cast<float>(height));
    v.viewProjection = projection * camera.worldToCameraMatrix();
    v.position = camera.transform().position();
    v.frustum = ViewFrustum(v.viewProjection);
    v.pixelsPerUnit = pixelsPerUnit(projection, static_cast<float>(height));
    v.orthographic = camera.orthographic;
    v.settings = &settings;
    // Only a skybox background takes on the fog's colour; against another one a fully fogged shape
    // would still stand out, so it has to be drawn.
    v.fogHides = settings.fog && camera.clearFlags == CameraClearFlags::Skybox;
    return v;
}

void SceneCollector::collect(World& world, const View& view, TextureIds& textures) {
    view_ = view;
    textures_ = &textures;
    batcher_.clear();
    outlines_.clear();
    const RenderSystem* system = world.findService<RenderSystem>();
    findOutlines_ = system && system->hasOutlines();
    shapeBounds_.clear();
    lights_.clear();
    terrains_.clear();
    dropped_ = 0;
    for (const Transform* root : world.rootTransforms())
        visit(*root, Matrix4x4::identity(), nullptr, nullptr);
    lighting_ = lightScene(lights_, *view_.settings, view_.position, view_.frustum);
    // addShape() appends to shapeBounds_ and batcher_ together, so index i means the same shape in
    // both. Adding to one without the other would give shapes each other's lamps.
    for (size_t i = 0; i < shapeBounds_.size(); ++i) {
        const Vector4& b = shapeBounds_[i];
        const LampList lamps = lampsReaching(lighting_, Vector3(b.x, b.y, b.z), b.w, view_.lampsPerShape);
        // The list travels as floats: four lamps of three bits make at most 4095, which a float
        // holds exactly.
        batcher_.added(i).lamps =
            Vector4(static_cast<float>(lamps.count), static_cast<float>(lamps.packed), 0.0f, 0.0f);
    }
    batcher_.finish();
    outlines_.finish();
}

void SceneCollector::visit(const Transform& t, const Matrix4x4& parentWorld, const FigurePose* figure,
                           const MeshOutline* outline) {
    const GameObject& go = t.gameObject();
    if (!go.activeSelf()) return;
    if (findOutlines_)
        if (const MeshOutline* own = MeshOutline::runningOn(go)) outline = own;
    // With several such animators on one object the last one wins; those that key their children
    // start no pose here.
    const Animator* animator = nullptr;
    for (const auto& c : go.components())
        if (auto* a = dynamic_cast<const Animator*>(c.get()); a && a->enabled() && !a->keysChildren())
            animator = a;

    Matrix4x4 local;
    // `figure` still comes from above at this point, so an animated object can itself be a part of
    // an outer figure.
    const std::optional<FigurePart> part = figure ? figurePartNamed(go.name) : std::nullopt;
    if (part) {
        const MeshRenderer* shape = shapeOf(go);
        const float halfHeight = shape ? primitiveHalfExtents(shape->primitive).y : 0.0f;
        local =
            posedPartMatrix(*figure, *part, t.localPosition(), t.localRotation(), t.localScale(), halfHeight);
    } else {
        local = localMatrix(t);
    }
    Matrix4x4 world = parentWorld * local;
    std::optional<FigurePose> pose;
    // The root's pose multiplies on the right, so it acts in the object's own space. `figure` then
    // points at the local `pose`, which lives through the recursion into the children below and
    // must not be kept beyond this call.
    if (animator) {
        pose =
            poseFigure(figureMotionFor(animator->currentStateName()), animator->stateTime(), figureBounds(t));
        world = world * pose->rootMatrix();
        figure = &*pose;
    }

    for (const auto& c : go.components()) {
        const Component* component = c.get();
        if (auto* r = dynamic_cast<const MeshRenderer*>(component)) {
            if (r->enabled()) addShape(*r, world, outline);
        } else if (auto* l = dynamic_cast<const Light*>(component)) {
            if (l->enabled())
                lights_.push_back({l->type, l->color * l->intensity, column(world, 3),
                                   column(world, 2).normalized(), l->range, l->spotAngle});
        } else if (auto* terrain = dynamic_cast<const Terrain*>(component)) {
            if (terrain->enabled()) terrains_.push_back({terrain, column(world, 3)});
        }
    }
    for (const Transform* child : t.children()) visit(*child, world, figure, outline);
}

void SceneCollector::addShape(const MeshRenderer& renderer, const Matrix4x4& world,
                              const MeshOutline* outline) {
    static const Material kPlain;
    const Material& m = renderer.materials.empty() ? kPlain : renderer.materials.front();
    const Vector3 h = primitiveHalfExtents(renderer.primitive);
    const Vector3 x = column(world, 0);
    const Vector3 y = column(world, 1);
    const Vector3 z = column(world, 2);
    const Vector3 centre = column(world, 3);
    // Radius of a sphere around the box: half extents of 0.5 on axes of length 2 give sqrt(1 + 1 +
    // 1), about 1.73.
    const float radius =
        std::sqrt(x.sqrMagnitude() * h.x * h.x + y.sqrMagnitude() * h.y * h.y + z.sqrMagnitude() * h.z * h.z);
    if (!view_.frustum.sees(centre, radius)) return;
    // The fog test below takes distance - radius, the sphere's nearest point: if that is hidden,
    // so is the rest.
    const float distance = Vector3::Distance(centre, view_.position);
    const float across = pixelsAcross(radius, distance, view_.pixelsPerUnit, view_.orthographic);
    // Too small to see, or wholly in a fog that the sky behind it matches.
    if (across < kMinPixels || (view_.fogHides && view_.settings->fogAmount(distance - radius) >= kFogHides))
        return;
    // Shapes and shells share one instance store, hence one limit. Testing after the culling keeps
    // unseen shapes out of dropped_.
    if (batcher_.size() + outlines_.size() >= view_.maxInstances) {
        ++dropped_;
        return;
    }
    BatchKey key;
    key.primitive = renderer.primitive;
    // Shapes that are not round have only a Fine mesh; SceneRenderer::init() uploads no other
    // level for them.
    key.detail = isRound(renderer.primitive) ? detailFor(across) : MeshDetail::Fine;
    key.texture = textures_->idOf(m.mainTexture);
    key.transparent = m.color.a < 1.0f;
    // A negative triple product means the triangles wind the other way. A scale of (-1, 1, 1)
    // gives x = (-1, 0, 0) and y cross z = (1, 0, 0), so -1.
    key.mirrored = Vector3::Dot(x, Vector3::Cross(y, z)) < 0.0f;
    shapeBounds_.emplace_back(centre, radius);
    batcher_.add(key, distance,
                 InstanceData::make(world, m.color,
                                    Vector4(m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                                            m.mainTextureOffset.y)));
    if (outline && outline->drawnWidth() > 0.0f) addShell(key, distance, world, h, *outline);
}

void SceneCollector::addShell(BatchKey key, float distance, const Matrix4x4& world,
                              const Vector3& halfExtents, const MeshOutline& outline) {
    if (batcher_.size() + outlines_.size() >= view_.maxInstances) {
        ++dropped_;
        return;
    }
    // The outline's width in scene units at the shape's centre.
    const float margin =
        outline.drawnWidth() / view_.pixelsPerUnit * (view_.orthographic ? 1.0f : std::max(distance, 1e-3f));
    // Every built-in shape is convex about its centre, so scaling each axis
    // out by the margin over its half extent grows it by the margin all round.
    Matrix4x4 shell = world;
    for (int axis = 0; axis < 3; ++axis) {
        const float extent = column(world, axis).magnitude() * halfExtents[axis];
        if (extent <= 0.0f) continue;  // flat along it, or scaled to nothing
        // An axis of length 2 with a half extent of 0.5 reaches 1 from the centre, so a margin of
        // 0.1 scales it by 1.1.
        const float grow = 1.0f + margin / extent;
        for (int row = 0; row < 3; ++row) shell(row, axis) *= grow;
    }
    // Shells ignore the material, so shapes with different textures can share a shell batch.
    // Primitive, detail and mirroring stay, as the shell is the same mesh with the same winding.
    key.texture = 0;
    key.transparent = false;
    Color color = outline.color;
    color.a = 1.0f;
    outlines_.add(key, distance, InstanceData::make(shell, color, Vector4(1.0f, 1.0f, 0.0f, 0.0f)));
}

}  // namespace kz
