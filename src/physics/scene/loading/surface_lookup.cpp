#include "physics/scene/loading/surface_lookup.h"

#include "core/tools/model_bake/model_bake.h"
#include "core/tools/model_bake/rest_pose.h"
#include "physics/scene/items/mesh_element.h"
#include "physics/scene/loading/media_path.h"
#include "physics/surface/surface_cache.h"
#include "platform/os/file.h"
#include "platform/text/encoding.h"
#include "renderer/objects/mesh_set.h"

namespace {

/// The name up to the extension of the file itself. A dot in a folder does not count, and a name without an extension
/// is kept whole, so that the cache name adds ".zts" to it: were such a name used unchanged, the cache would be
/// written over the model file.
std::string_view WithoutExtension(std::string_view name) {
    std::size_t dot = std::string_view::npos;
    for (std::size_t i = 0; i < name.size(); i += platform::Cp932CharSize(name, i)) {
        if (name[i] == '.') dot = i;
        if (name[i] == '/' || name[i] == '\\') dot = std::string_view::npos;
    }
    return name.substr(0, dot);
}

std::vector<SurfaceSourceMesh> SourceMeshesOf(AgMeshSet* meshSet) {
    if (!meshSet) return {};
    const RestPose pose(*meshSet);
    std::vector<SurfaceSourceMesh> meshes;
    for (const AgMeshRecord& record : meshSet->image->meshes) {
        SurfaceSourceMesh mesh{.vertices = record.positions, .frame = pose.NodeToModel(record.node)};
        for (const AgFace& face : record.faces) {
            mesh.triangles.push_back({face.positions[0], face.positions[1], face.positions[2]});
        }
        meshes.push_back(std::move(mesh));
    }
    return meshes;
}

ConvexSurface FindOrBuildSurface(const MeshElement& mesh, const SurfaceLookupParams& params) {
    const MediaPath media;
    const std::string cacheName = SurfaceCacheName(params.modelFileName, params.build.scale);
    ConvexSurface cached;
    if (const auto image = media.LoadFile(cacheName); image && ReadSurfaceCache(cached, *image)) return cached;

    SurfaceBuildResult built = BuildSurface(SourceMeshesOf(mesh.GetMeshSet()), params.build);
    WriteTextBeside(media.PathOf(params.modelFileName), built.log);
    // The empty surface of a model that failed to load would still be used once the model is mended.
    if (mesh.GetMeshSet()) WriteSurfaceCache(built.surface, media.PathOf(cacheName));
    return std::move(built.surface);
}

}  // namespace

std::string SurfaceCacheName(std::string_view modelFileName, const Vec3& scale) {
    const std::string scaleText = scale == kUnitScale ? "" : Format("_%06f_%06f_%06f", scale.x, scale.y, scale.z);
    return std::string(WithoutExtension(modelFileName)) + scaleText + ".zts";
}

void BuildSurfaceCached(MeshElement& mesh, const SurfaceLookupParams& params) {
    mesh.surface = std::make_unique<ConvexSurface>(FindOrBuildSurface(mesh, params));
    mesh.offset = mesh.surface->center;
    if (params.build.scale != kUnitScale) ApplyObjectScale(mesh, params.build.scale, mesh.surface->center, params.bake);
}

void BuildSurfaceWithDefaults(MeshElement& mesh, std::string_view modelFileName, const Vec3& scale) {
    BuildSurfaceCached(mesh, {.build = {.scale = scale}, .modelFileName = std::string(modelFileName)});
}

void ApplyObjectScale(MeshElement& mesh, const Vec3& scale, const Vec3& center, bool bake) {
    mesh.scale = scale;
    mesh.offset = center;
    if (!bake || mesh.GetModelKind() != ModelKind::Full || !mesh.GetMeshSet()) return;

    AgMeshSet& meshSet = *mesh.GetMeshSet();
    if (!meshSet.image->materials.empty()) AssignDebugColour(meshSet.image->materials.front());
    BakeModelScale(meshSet, scale);
    mesh.RebuildMeshSet();
    mesh.scale = kUnitScale;
}

void ApplyUniformScale(MeshElement& mesh, float scale, bool bake) {
    ApplyObjectScale(mesh, kUnitScale * scale, {}, bake);
}

void WriteTextBeside(std::filesystem::path path, std::string_view text) {
    // Only the file's own extension is replaced, and a file without one gets ".txt" added. The last dot of the whole
    // path can lie in a folder: for a model named "rock" that is the ".." of the media folder, and the log would go
    // to "..txt" in the working folder.
    platform::WriteFile(path.replace_extension(".txt"), platform::Utf8ToCp932(text));
}
