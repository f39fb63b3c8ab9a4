#include "content/world/modelling/solids.h"

#include "physics/surface/surface_builder.h"
#include "physics/surface/surface_cache.h"

namespace content {

ZwsMesh SolidMesh(const ModelBuilder& model) {
    const AgModelImage image = model.Build();
    std::vector<SurfaceSourceMesh> shells;
    for (const AgMeshRecord& mesh : image.meshes) {
        SurfaceSourceMesh& shell = shells.emplace_back(SurfaceSourceMesh{.vertices = mesh.positions});
        for (const AgFace& face : mesh.faces)
            shell.triangles.push_back({face.positions[0], face.positions[1], face.positions[2]});
    }
    const ConvexSurface surface = BuildSurface(shells).surface;
    return {.model = WriteModel(image), .surface = EncodeSurfaceCache(surface), .offset = surface.center};
}

ZwsMesh BoxMesh(const Vec3& halfSize) {
    SimpleModel box;
    box.mesh.AddBox(box.model.AddMaterial({1, 1, 1}), {}, halfSize);
    return SolidMesh(box.model);
}

}  // namespace content
