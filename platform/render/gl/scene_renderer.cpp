/*
 * Draws one frame of a world with OpenGL. init() has to succeed before draw(), as it builds the
 * programs, meshes and instance buffer the passes use. draw() has SceneCollector gather the scene,
 * then runs terrains, opaque shapes, outlines, sky and transparent shapes in that order, with
 * shapes and shells read from one buffer. The passes build on the GL state left before them, so
 * the shape and outline passes put back the cull side, blending and depth writes they change. The
 * GL context must be current throughout.
 */
#include "platform/render/gl/scene_renderer.h"

#include <algorithm>
#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/app/quality_settings.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace kz {

namespace {

constexpr Color kNoCameraColor{0.08f, 0.08f, 0.1f, 1.0f};
constexpr size_t kMinInstanceBytes = 64 * 1024;
constexpr GLint kShapeTextureUnit = 0;
constexpr GLint kInstanceTextureUnit = 1;
// Each pass binds the meshes' instances through a vertex array of its own.
constexpr int kShapeVertexArray = 0;
constexpr int kShellVertexArray = 1;
static_assert(kShellVertexArray < GpuMesh::kVertexArrays);

// A software rasteriser (llvmpipe) sets up every triangle on the calling
// thread and rasterises only when the frame is flushed.
constexpr size_t kFlushEveryInstances = 400;

bool isSoftwareRasteriser() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
}

// Such a rasteriser bins every triangle of a frame into memory it frees when
// the frame is drawn; glibc hands that memory back to the system and faults it
// in again the next frame, which cost a third of the frame in the 2000-shape
// scene. Keep it.
void keepFreedMemory() {
#ifdef __GLIBC__
    // Up to 256 MiB may lie free at the top of the heap before glibc trims it, and blocks below 32
    // MiB come from the heap rather than from mappings of their own. Both settings hold for the
    // whole process, not just for rendering.
    constexpr int kKeepFreedBytes = 256 << 20;
    constexpr int kHeapBlockBytes = 32 << 20;
    mallopt(M_TRIM_THRESHOLD, kKeepFreedBytes);
    mallopt(M_MMAP_THRESHOLD, kHeapBlockBytes);
#endif
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    // A name of 0 was not generated and needs no GL call; for the others the context must still be
    // current.
    if (instanceTexture_) glDeleteTextures(1, &instanceTexture_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool SceneRenderer::init(std::string& error) {
    softwareRasteriser_ = isSoftwareRasteriser();
    if (softwareRasteriser_) keepFreedMemory();
    if (!shapes_.build("shapes", scene_shaders::shapeVertex(), scene_shaders::shapeFragment(), error) ||
        !sky_.init(error) || !terrains_.init(error))
        return false;
    shapeLighting_.locate(shapes_);
    shapeViewProjection_ = shapes_.uniform("uViewProjection");
    // glUniform1i() writes to the program in use, so use() comes first. The texture units are
    // fixed from here on and not set again per frame.
    shapes_.use();
    glUniform1i(shapes_.uniform("uTexture"), kShapeTextureUnit);
    glUniform1i(shapes_.uniform("uInstances"), kInstanceTextureUnit);
    shapeFirstInstance_ = shapes_.uniform("uFirstInstance");
    if (!outlineProgram_.build("outlines", scene_shaders::outlineVertex(), scene_shaders::outlineFragment(),
                               error))
        return false;
    outlineViewProjection_ = outlineProgram_.uniform("uViewProjection");
    outlineFirstInstance_ = outlineProgram_.uniform("uFirstInstance");
    outlineProgram_.use();
    glUniform1i(outlineProgram_.uniform("uInstances"), kInstanceTextureUnit);
    // Only round shapes get all four levels of detail. SceneCollector::addShape() picks its keys
    // by the same rule; a key outside it would name a mesh that was not uploaded.
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                               PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad})
        for (MeshDetail detail : {MeshDetail::Tiny, MeshDetail::Coarse, MeshDetail::Medium, MeshDetail::Fine})
            if (detail == MeshDetail::Fine || isRound(type))
                meshes_[static_cast<int>(type)][static_cast<int>(detail)].upload(
                    buildPrimitiveMesh(type, detail));
    glGenBuffers(1, &instanceBuffer_);
    glGenTextures(1, &instanceTexture_);
    // The shaders read instances through a buffer texture, so its largest size in texels limits
    // how many shapes and shells fit in a frame.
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
    // Has to return before viewOf(), which divides by the height.
    if (!camera || width <= 0 || height <= 0) {
        glClearColor(kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const RenderSettings& settings = system.settings() ? *system.settings() : defaultSettings_;
    SceneCollector::View view = SceneCollector::viewOf(*camera, settings, width, height);
    view.maxInstances = maxInstances_;
    view.lampsPerShape = QualitySettings::current().lampsPerShape;
    scene_.collect(world, view, textures_);
    if (scene_.dropped() > 0 && !warnedFull_) {
        Log::warning("render", "more than " + std::to_string(maxInstances_) +
                                   " shapes in view; the rest are not drawn");
        warnedFull_ = true;
    }
    const SceneLighting& lighting = scene_.lighting();
    // Depth writes must already be on here, as glClear() leaves the depth buffer alone while the
    // depth mask is off. drawShapes() and restoreState() both leave the mask on.
    clear(*camera);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    if (!scene_.terrains().empty()) {
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        terrains_.begin(view.viewProjection, lighting, view.position);
        for (const SceneCollector::TerrainItem& item : scene_.terrains()) {
            terrains_.draw(*item.terrain, item.origin, textures_);
            ++drawCalls_;
        }
        handOver();
    }
    uploadInstances();
    drawShapes(false);
    drawOutlines();
    // The sky has to come before the transparent shapes: they blend with what is already there and
    // write no depth, so a later sky would paint over them.
    if (camera->clearFlags == CameraClearFlags::Skybox) {
        sky_.draw(view.viewProjection, view.position,
                  skyColors(camera->backgroundColor, settings, camera->farClipPlane), lighting);
        ++drawCalls_;
    }
    drawShapes(true);
    terrains_.endFrame();
    textures_.endFrame();
    restoreState();
}

void SceneRenderer::clear(const Camera& camera) {
    const Color& background = camera.backgroundColor;
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:  // the sky goes in after the opaque shapes
        // Depth alone keeps the colours already in the framebuffer, so this camera's shapes land
        // on top of them.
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

// A software rasteriser's threads shade what has been drawn so far while this
// thread sets up the rest: 15% off the 2000-shape frame. A GPU needs nothing.
void SceneRenderer::handOver() {
    if (softwareRasteriser_) glFlush();
}

// The state the interface pass starts from.
void SceneRenderer::restoreState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    // The instance texture is unbound on its own unit, then unit 0 is left active for code that
    // binds without choosing one.
    glActiveTexture(GL_TEXTURE0 + kInstanceTextureUnit);
    glBindTexture(GL_TEXTURE_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glUseProgram(0);
}

void SceneRenderer::uploadInstances() {
    // The outline shells follow the shapes in the same store.
    const std::vector<InstanceData>& shapes = scene_.draws().instances();
    const std::vector<InstanceData>& shells = scene_.outlines().instances();
    const size_t shapeBytes = shapes.size() * sizeof(InstanceData);
    const size_t bytes = shapeBytes + shells.size() * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Grown, never shrunk; refilled in place, so no frame allocates a new store.
    if (bytes > instanceCapacity_) {
        // Reserves half as much again as needed, and at least 64 KiB: a need of 100000 bytes
        // reserves 150000, so a slowly growing scene seldom reallocates.
        instanceCapacity_ = std::max(bytes + bytes / 2, kMinInstanceBytes);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_DYNAMIC_DRAW);
        glBindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
        glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, instanceBuffer_);
    }
    if (shapeBytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(shapeBytes), shapes.data());
    if (bytes > shapeBytes)
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(shapeBytes),
                        static_cast<GLsizeiptr>(bytes - shapeBytes), shells.data());
}

// Runs twice a frame over the same batches, once for each value of `transparent`. Program,
// lighting and blending are set at the first matching batch, so a pass with none changes no state.
void SceneRenderer::drawShapes(bool transparent) {
    bool ready = false;
    size_t instancesSinceFlush = 0;
    for (const Batch& batch : scene_.draws().batches()) {
        if (batch.key.transparent != transparent) continue;
        if (!ready) {
            useInstanced(shapes_, shapeViewProjection_);
            shapeLighting_.set(scene_.lighting(), scene_.view().position);
            if (transparent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                // Transparent shapes are still tested against depth but write none, so one does
                // not hide another drawn after it.
                glDepthMask(GL_FALSE);
            }
            ready = true;
        }
        drawBatch(batch, {shapeFirstInstance_, 0, kShapeVertexArray}, instancesSinceFlush);
    }
    if (transparent && ready) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

// The shells' inside faces, where the shapes in front of them leave them in
// view: a rim around each silhouette. A flat shape's shell lies in its own
// plane; the shader pushes shells back to lose to their shapes there.
void SceneRenderer::drawOutlines() {
    const std::vector<Batch>& batches = scene_.outlines().batches();
    if (batches.empty()) return;
    useInstanced(outlineProgram_, outlineViewProjection_);
    glCullFace(GL_FRONT);
    size_t instancesSinceFlush = 0;
    // Batches count from the start of their own list, but shells lie behind the shapes in the
    // buffer: with 300 shapes, a shell batch at 20 begins at instance 320.
    const Pass pass{outlineFirstInstance_, scene_.draws().instances().size(), kShellVertexArray};
    for (const Batch& batch : batches) drawBatch(batch, pass, instancesSinceFlush);
    // The transparent shapes that follow set no cull side of their own and rely on this.
    glCullFace(GL_BACK);
}

void SceneRenderer::useInstanced(const ShaderProgram& program, GLint viewProjection) {
    program.use();
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, scene_.view().viewProjection.data());
    glActiveTexture(GL_TEXTURE0 + kInstanceTextureUnit);
    glBindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
    // drawBatch() binds its texture to whichever unit is active, so the shape unit must be the one
    // selected last.
    glActiveTexture(GL_TEXTURE0 + kShapeTextureUnit);
}

void SceneRenderer::drawBatch(const Batch& batch, const Pass& pass, size_t& instancesSinceFlush) {
    // Culling would make a flat shape vanish when seen from behind.
    if (isFlat(batch.key.primitive))
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    // Mirroring reverses the winding; without the switch, culling would remove the wrong side.
    glFrontFace(batch.key.mirrored ? GL_CW : GL_CCW);
    glBindTexture(GL_TEXTURE_2D, batch.key.texture);
    GpuMesh& mesh = meshes_[static_cast<int>(batch.key.primitive)][static_cast<int>(batch.key.detail)];
    const size_t first = pass.firstInstance + batch.first;
    // gl_InstanceID starts at 0 in each draw, so the shader needs the offset to find this batch's
    // instances. The vertex array is given the same one.
    glUniform1i(pass.firstInstanceUniform, static_cast<GLint>(first));
    mesh.bindInstanced(instanceBuffer_, first, pass.vertexArray);
    mesh.drawInstanced(static_cast<GLsizei>(batch.count));
    ++drawCalls_;
    instancesSinceFlush += batch.count;
    // With batches of 150 the third brings the count to 450 and hands over. The caller holds the
    // count, so it spans batches but starts anew in each pass.
    if (instancesSinceFlush >= kFlushEveryInstances) {
        handOver();
        instancesSinceFlush = 0;
    }
}

}  // namespace kz
