/*
 * Gets a navigation mesh from a file or by baking the scene's sources, keeps it in data_ and hands
 * it to the world's NavWorld. awake only fills data_ and onEnable publishes it, so awake has to
 * come first. A later rebuild publishes by itself when the surface is active. The surface passes
 * itself as owner, which lets it withdraw its own mesh later.
 */
#include "platform/nav/nav_mesh_surface.h"

#include "platform/assets/scene_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/detail/describe.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/nav_world.h"

namespace kz {

namespace {

// Compares floats exactly, so even a tiny difference counts as other settings. A setting added to
// the surface needs a line both here and in settings().
bool sameSettings(const NavMeshBuildSettings& a, const NavMeshBuildSettings& b) {
    return a.agentRadius == b.agentRadius && a.agentHeight == b.agentHeight &&
           a.agentMaxClimb == b.agentMaxClimb && a.agentMaxSlope == b.agentMaxSlope &&
           a.cellSize == b.cellSize && a.cellHeight == b.cellHeight && a.minRegionArea == b.minRegionArea;
}

}  // namespace

NavMeshBuildSettings NavMeshSurface::settings() const {
    NavMeshBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentMaxClimb = agentMaxClimb;
    s.agentMaxSlope = agentMaxSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.minRegionArea = minRegionArea;
    return s;
}

std::string NavMeshSurface::who() const {
    return detail::describe(gameObject()) + ": NavMeshSurface";
}

void NavMeshSurface::awake() {
    if (!bakedFile.empty() && loadBaked()) return;
    bake();
}

void NavMeshSurface::onEnable() {
    // After a failed load and bake data_ is empty, and whatever mesh the world already uses stays.
    if (!data_.empty()) gameObject().world().service<NavWorld>().setNavMesh(data_, this);
}

void NavMeshSurface::onDisable() {
    // findService can give null, so this also works when there is no NavWorld. Passing this keeps
    // a mesh set by another surface in place.
    if (NavWorld* nav = gameObject().world().findService<NavWorld>()) nav->clearNavMesh(this);
}

void NavMeshSurface::BuildNavMesh() {
    // A bake on an inactive surface is still kept in data_, and the next onEnable publishes it.
    if (bake() && isActiveAndEnabled()) gameObject().world().service<NavWorld>().setNavMesh(data_, this);
}

std::filesystem::path NavMeshSurface::bakedPath() const {
    // Scene data names a file inside the game's assets, never anywhere else.
    const std::filesystem::path name = std::filesystem::path(bakedFile).lexically_normal();
    // The test runs on the normalized name: "navmesh/../yard.navmesh" folds to "yard.navmesh" and
    // passes, while "navmesh/../../yard.navmesh" folds to "../yard.navmesh" and is refused. The
    // root name test catches Windows names such as "C:yard.navmesh", which are not absolute.
    if (bakedFile.empty() || name.is_absolute() || name.has_root_name() || name.empty() ||
        *name.begin() == "..") {
        Log::error("nav", who() + ".bakedFile: \"" + bakedFile + "\" is not a file inside assets/");
        return {};
    }
    const SceneManager* scenes = SceneManager::instance();
    // Without a scene manager the path is relative to the working directory.
    return (scenes ? scenes->assetsRoot() : std::filesystem::path("assets")) / name;
}

bool NavMeshSurface::loadBaked() {
    const std::filesystem::path file = bakedPath();
    if (file.empty()) return false;
    std::string error;
    NavMeshData loaded = NavMeshData::load(file, error);
    if (loaded.empty()) {
        Log::error("nav", who() + ".bakedFile: " + error + "; baking the scene instead");
        return false;
    }
    // A mismatch only warns; the loaded mesh is used all the same.
    if (!sameSettings(loaded.settings(), settings()))
        Log::warning("nav", who() + ".bakedFile: " + file.string() +
                                " was baked with other settings than this surface has; bake it again");
    data_ = std::move(loaded);
    return true;
}

bool NavMeshSurface::bake() {
    // Bad settings end the bake before any source is visited, with data_ unchanged.
    if (std::string bad = settings().validate(); !bad.empty()) {
        Log::error("nav", who() + "." + bad);
        return false;
    }
    NavMeshGeometry geometry;
    std::vector<NavMeshSource*> sources = collectObjects == NavMeshCollectObjects::Children
                                              ? gameObject().getComponentsInChildren<NavMeshSource>()
                                              : gameObject().world().findObjectsOfType<NavMeshSource>();
    for (const NavMeshSource* source : sources) {
        const int layer = source->gameObject().layer;
        // The range test comes before the shift, because shifting a 32-bit value by a negative
        // count or by 32 and more is undefined. Layer 3 with mask 8 gives 1 and is taken.
        if (!source->enabled() || layer < 0 || layer > 31 ||
            !((static_cast<unsigned>(layerMask) >> layer) & 1u))
            continue;
        std::string error;
        // A malformed source adds nothing, so the bake goes on with the others.
        if (!source->collect(geometry, error))
            Log::error("nav",
                       detail::describe(source->gameObject()) + ": " + error + "; left out of the bake");
    }
    std::string error;
    NavMeshData baked = NavMeshBuilder::Bake(geometry, settings(), error);
    if (baked.empty()) {
        Log::error("nav", who() + ": " + error);
        return false;
    }
    // Reached only with a usable result, so a failed bake keeps the previous mesh.
    data_ = std::move(baked);
    Log::info("nav", who() + ": baked " + std::to_string(data_.polygonCount()) + " polygons");
    return true;
}

void NavMeshSurface::saveBakedFile() {
    const std::filesystem::path file = bakedPath();
    // bakedPath has already logged why.
    if (file.empty()) return;
    std::string error;
    if (data_.save(file, error))
        Log::info("nav", who() + ": saved " + file.string());
    else
        Log::error("nav", who() + ".bakedFile: " + error);
}

}  // namespace kz
