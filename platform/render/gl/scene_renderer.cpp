#include "platform/render/gl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl/figure_pose.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/terrain.h"

namespace kz {

namespace {

constexpr Color kNoCameraColor{0.08f, 0.08f, 0.1f, 1.0f};
constexpr size_t kMinInstanceBytes = 64 * 1024;
constexpr GLint kShapeTextureUnit = 0;
constexpr GLint kInstanceTextureUnit = 1;
// Fog this thick leaves nothing of a shape to see.
constexpr float kFogHides = 0.995f;

Vector3 column(const Matrix4x4& m, int c) {
    return {m(0, c), m(1, c), m(2, c)};
}

Matrix4x4 localMatrix(const Transform& t) {
    return Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
}

// The first enabled renderer of the object, for the shape a figure part turns about.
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
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local{corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z};
            const Vector3 p = toRoot.MultiplyPoint3x4(local);
            bounds.min = any ? Vector3::Min(bounds.min, p) : p;
            bounds.max = any ? Vector3::Max(bounds.max, p) : p;
            any = true;
        }
    }
    for (const Transform* child : t.children())
        if (child->gameObject().activeSelf()) growBounds(*child, toRoot * localMatrix(*child), bounds, any);
}

FigureBounds figureBounds(const Transform& root) {
    FigureBounds found;
    bool any = false;
    growBounds(root, Matrix4x4::identity(), found, any);
    return any ? found : FigureBounds{};
}

// A software rasteriser (llvmpipe) bins every triangle of a frame into memory
// it frees when the frame is drawn; glibc hands such memory back to the system
// and then faults it in again the next frame, which cost a third of the frame
// in the 2000-shape scene. Only the window build's GL context gets here.
void keepFreedMemoryForSoftwareRasteriser() {
#ifdef __GLIBC__
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer || (!std::strstr(renderer, "llvmpipe") && !std::strstr(renderer, "softpipe"))) return;
    constexpr int kKeepFreedBytes = 256 << 20;
    constexpr int kHeapBlockBytes = 32 << 20;
    mallopt(M_TRIM_THRESHOLD, kKeepFreedBytes);
    mallopt(M_MMAP_THRESHOLD, kHeapBlockBytes);
#endif
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    if (instanceTexture_) glDeleteTextures(1, &instanceTexture_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool SceneRenderer::init(std::string& error) {
    keepFreedMemoryForSoftwareRasteriser();
    if (!shapes_.build("shapes", scene_shaders::shapeVertex(), scene_shaders::shapeFragment(), error) ||
        !sky_.init(error) || !terrains_.init(error))
        return false;
    shapeLighting_.locate(shapes_);
    shapeViewProjection_ = shapes_.uniform("uViewProjection");
    shapes_.use();
    glUniform1i(shapes_.uniform("uTexture"), kShapeTextureUnit);
    glUniform1i(shapes_.uniform("uInstances"), kInstanceTextureUnit);
    shapeFirstInstance_ = shapes_.uniform("uFirstInstance");
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                               PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad})
        for (MeshDetail detail : {MeshDetail::Coarse, MeshDetail::Medium, MeshDetail::Fine})
            if (detail == MeshDetail::Fine || isRound(type))
                meshes_[static_cast<int>(type)][static_cast<int>(detail)].upload(buildPrimitiveMesh(type, detail));
    glGenBuffers(1, &instanceBuffer_);
    glGenTextures(1, &instanceTexture_);
    GLint texels = 0;
    glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &texels);
    maxInstances_ = static_cast<size_t>(texels) / InstanceData::kTexels;
    textures_.init();
    glUseProgram(0);
    return true;
}

void SceneRenderer::draw(World& world, int width, int height) {
    drawCalls_ = 0;
    glViewport(0, 0, width, height);
    RenderSystem& system = world.service<RenderSystem>();
    Camera* camera = system.mainCamera();
    if (!camera || width <= 0 || height <= 0) {
        glClearColor(kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        batcher_.clear();
        return;
    }
    const RenderSettings& settings = system.settings() ? *system.settings() : defaultSettings_;
    setView(*camera, settings, width, height);
    gather(world);
    clear(*camera);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    if (!terrainItems_.empty()) {
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        terrains_.begin(view_.viewProjection, lighting_, view_.position);
        for (const TerrainItem& item : terrainItems_) {
            terrains_.draw(*item.terrain, item.origin, textures_);
            ++drawCalls_;
        }
    }
    uploadInstances();
    drawShapes(false);
    if (camera->clearFlags == CameraClearFlags::Skybox) {
        sky_.draw(view_.viewProjection, view_.position,
                  skyColors(camera->backgroundColor, settings, camera->farClipPlane), lighting_);
        ++drawCalls_;
    }
    drawShapes(true);
    terrains_.endFrame();
    textures_.endFrame();
    restoreState();
}

void SceneRenderer::setView(const Camera& camera, const RenderSettings& settings, int width, int height) {
    const Matrix4x4 projection = camera.projectionMatrix(static_cast<float>(width) / static_cast<float>(height));
    view_.viewProjection = projection * camera.worldToCameraMatrix();
    view_.position = camera.transform().position();
    view_.frustum = ViewFrustum(view_.viewProjection);
    view_.pixelsPerUnit = pixelsPerUnit(projection, static_cast<float>(height));
    view_.orthographic = camera.orthographic;
    view_.settings = &settings;
    view_.fogHides = settings.fog && camera.clearFlags == CameraClearFlags::Skybox;
}

void SceneRenderer::gather(World& world) {
    batcher_.clear();
    shapeBounds_.clear();
    lights_.clear();
    terrainItems_.clear();
    for (const Transform* root : world.rootTransforms()) collect(*root, Matrix4x4::identity(), nullptr);
    lighting_ = lightScene(lights_, *view_.settings, view_.position, view_.frustum);
    for (size_t i = 0; i < shapeBounds_.size(); ++i) {
        const Vector4& b = shapeBounds_[i];
        const LampList lamps = lampsReaching(lighting_, Vector3(b.x, b.y, b.z), b.w);
        batcher_.added(i).lamps =
            Vector4(static_cast<float>(lamps.count), static_cast<float>(lamps.packed), 0.0f, 0.0f);
    }
    batcher_.finish();
}

void SceneRenderer::clear(const Camera& camera) {
    const Color& background = camera.backgroundColor;
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:  // the sky goes in after the opaque shapes
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(background.r, background.g, background.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
}

// The state the interface pass starts from.
void SceneRenderer::restoreState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glActiveTexture(GL_TEXTURE0 + kInstanceTextureUnit);
    glBindTexture(GL_TEXTURE_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glUseProgram(0);
}

void SceneRenderer::collect(const Transform& t, const Matrix4x4& parentWorld, const FigurePose* figure) {
    const GameObject& go = t.gameObject();
    if (!go.activeSelf()) return;
    const Animator* animator = nullptr;
    for (const auto& c : go.components())
        if (auto* a = dynamic_cast<const Animator*>(c.get()); a && a->enabled()) animator = a;

    Matrix4x4 local;
    const std::optional<FigurePart> part = figure ? figurePartNamed(go.name) : std::nullopt;
    if (part) {
        const MeshRenderer* shape = shapeOf(go);
        const float halfHeight = shape ? primitiveHalfExtents(shape->primitive).y : 0.0f;
        local = posedPartMatrix(*figure, *part, t.localPosition(), t.localRotation(), t.localScale(), halfHeight);
    } else {
        local = localMatrix(t);
    }
    Matrix4x4 world = parentWorld * local;
    std::optional<FigurePose> pose;
    if (animator) {
        pose = poseFigure(figureMotionFor(animator->currentStateName()), animator->stateTime(), figureBounds(t));
        world = world * pose->rootMatrix();
        figure = &*pose;
    }

    for (const auto& c : go.components()) {
        const Component* component = c.get();
        if (auto* r = dynamic_cast<const MeshRenderer*>(component)) {
            if (r->enabled()) addShape(*r, world);
        } else if (auto* l = dynamic_cast<const Light*>(component)) {
            if (l->enabled())
                lights_.push_back({l->type, l->color * l->intensity, column(world, 3),
                                   column(world, 2).normalized(), l->range, l->spotAngle});
        } else if (auto* terrain = dynamic_cast<const Terrain*>(component)) {
            if (terrain->enabled()) terrainItems_.push_back({terrain, column(world, 3)});
        }
    }
    for (const Transform* child : t.children()) collect(*child, world, figure);
}

void SceneRenderer::addShape(const MeshRenderer& renderer, const Matrix4x4& world) {
    static const Material kPlain;
    const Material& m = renderer.materials.empty() ? kPlain : renderer.materials.front();
    const Vector3 h = primitiveHalfExtents(renderer.primitive);
    const Vector3 x = column(world, 0);
    const Vector3 y = column(world, 1);
    const Vector3 z = column(world, 2);
    const Vector3 centre = column(world, 3);
    const float radius = std::sqrt(x.sqrMagnitude() * h.x * h.x + y.sqrMagnitude() * h.y * h.y +
                                   z.sqrMagnitude() * h.z * h.z);
    if (!view_.frustum.sees(centre, radius)) return;
    if (batcher_.size() >= maxInstances_) {
        if (!warnedFull_)
            Log::warning("render", "more than " + std::to_string(maxInstances_) +
                                       " shapes in view; the rest are not drawn");
        warnedFull_ = true;
        return;
    }
    const float distance = Vector3::Distance(centre, view_.position);
    const float across = pixelsAcross(radius, distance, view_.pixelsPerUnit, view_.orthographic);
    // Too small to see, or wholly in a fog that the sky behind it matches.
    if (across < kMinPixels || (view_.fogHides && view_.settings->fogAmount(distance - radius) >= kFogHides))
        return;
    BatchKey key;
    key.primitive = renderer.primitive;
    key.detail = isRound(renderer.primitive) ? detailFor(across) : MeshDetail::Fine;
    key.texture = textures_.get(m.mainTexture);
    key.transparent = m.color.a < 1.0f;
    key.mirrored = Vector3::Dot(x, Vector3::Cross(y, z)) < 0.0f;
    shapeBounds_.emplace_back(centre, radius);
    batcher_.add(key, distance,
                 InstanceData::make(world, m.color,
                                    Vector4(m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                                            m.mainTextureOffset.y)));
}

void SceneRenderer::uploadInstances() {
    const std::vector<InstanceData>& instances = batcher_.instances();
    const size_t bytes = instances.size() * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Grown, never shrunk; refilled in place, so no frame allocates a new store.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes + bytes / 2, kMinInstanceBytes);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_DYNAMIC_DRAW);
        glBindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
        glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, instanceBuffer_);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void SceneRenderer::drawShapes(bool transparent) {
    bool ready = false;
    for (const Batch& batch : batcher_.batches()) {
        if (batch.key.transparent != transparent) continue;
        if (!ready) {
            shapes_.use();
            glUniformMatrix4fv(shapeViewProjection_, 1, GL_FALSE, view_.viewProjection.data());
            shapeLighting_.set(lighting_, view_.position);
            glActiveTexture(GL_TEXTURE0 + kInstanceTextureUnit);
            glBindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
            glActiveTexture(GL_TEXTURE0 + kShapeTextureUnit);
            if (transparent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            ready = true;
        }
        if (isFlat(batch.key.primitive))
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glFrontFace(batch.key.mirrored ? GL_CW : GL_CCW);
        glBindTexture(GL_TEXTURE_2D, batch.key.texture);
        GpuMesh& mesh = meshes_[static_cast<int>(batch.key.primitive)][static_cast<int>(batch.key.detail)];
        glUniform1i(shapeFirstInstance_, static_cast<GLint>(batch.first));
        mesh.bindInstanced(instanceBuffer_, batch.first);
        mesh.drawInstanced(static_cast<GLsizei>(batch.count));
        ++drawCalls_;
    }
    if (transparent && ready) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

}  // namespace kz
