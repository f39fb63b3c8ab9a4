#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "physics/surface/surface_builder.h"

class MeshElement;

// Giving a mesh its size and its collision surface at run time. Do this before any simplex uses the mesh.

struct SurfaceLookupParams {
    SurfaceBuildParams build;
    /// The model's name in the media folder, from which those of cache and log are made.
    std::string modelFileName;
    /// See `ApplyObjectScale`.
    bool bake = true;
};

/// "rock.zts" for "rock.mds" at scale 1, else a name such as "rock_2.000000_1.000000_0.500000.zts".
std::string SurfaceCacheName(std::string_view modelFileName, const Vec3& scale);

/// Gives the mesh its surface at the wanted scale, scales its model to match and centres it on its mass.
/// The surface comes from the cache if that can be read. Otherwise it is built, and cache and build log are
/// written if the folder allows it.
void BuildSurfaceCached(MeshElement& mesh, const SurfaceLookupParams& params);
void BuildSurfaceWithDefaults(MeshElement& mesh, std::string_view modelFileName, const Vec3& scale);

/// Scales the drawn model and sets the offset. With `bake`, a full-form model's geometry is rewritten at the new
/// size; otherwise the mesh keeps the scale to draw with.
void ApplyObjectScale(MeshElement& mesh, const Vec3& scale, const Vec3& center, bool bake);
void ApplyUniformScale(MeshElement& mesh, float scale, bool bake);

/// Writes a UTF-8 text, in code page 932, to the file of the same name with the extension ".txt".
void WriteTextBeside(std::filesystem::path path, std::string_view text);
