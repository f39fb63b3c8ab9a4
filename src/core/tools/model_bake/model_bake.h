#pragma once

#include <span>

#include "renderer/model/model_image.h"

struct AgMeshSet;

/// Rewrites the image of a full-form mesh set so that it draws `scale` times as large along the model's axes.
/// Position tracks become constant at their first key. Only a mesh set built afterwards shows the new geometry.
void BakeModelScale(AgMeshSet& meshSet, const Vec3& scale);

/// With no positions, a box that is inside out.
AgBounds ComputeMeshBounds(std::span<const Vec3> positions);

/// Gives a plain grey material without textures the next of eight distinct colours, and leaves any other alone.
void AssignDebugColour(AgMaterialRecord& material);
