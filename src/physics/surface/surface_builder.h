#pragma once

#include <span>
#include <string>
#include <vector>

#include "physics/surface/convex_parts.h"
#include "physics/surface/convex_surface.h"

/// One triangle mesh of a model, in the render frame and wound as the renderer draws it.
/// Triangles that meet share their vertices by index.
struct SurfaceSourceMesh {
    std::vector<Vec3> vertices;
    std::vector<SurfaceTriangle> triangles;
    /// From the mesh's own axes to the model's.
    Mat4 frame = Mat4::Identity();
};

struct SurfaceBuildParams {
    /// How many of the three progress levels, and of the three debug levels, reach the log.
    int progressDetail = 1;
    int debugDetail = 1;
    DecompositionSettings decomposition;
    /// Applied along the model's axes, before anything else.
    Vec3 scale{1.0f, 1.0f, 1.0f};
};

struct SurfaceBuildResult {
    ConvexSurface surface;
    /// The report of every stage, in UTF-8.
    std::string log;
};

/// Turns a model into convex pieces around its centre of mass. Never fails: what cannot be hulled is left out and
/// reported in the log.
SurfaceBuildResult BuildSurface(std::span<const SurfaceSourceMesh> meshes, const SurfaceBuildParams& params = {});
