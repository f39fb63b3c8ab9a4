#pragma once

#include "physics/surface/surface_builder.h"

/// A closed box with shared vertices, in the render frame.
SurfaceSourceMesh BoxMesh(const Vec3& size, const Vec3& center = {});

double VolumeOf(const ConvexPiece& piece);

/// Whether every edge has its opposite and no vertex lies in front of a face.
bool IsClosedAndConvex(const ConvexPiece& piece);

/// The surface of unit cubes standing on a grid: each digit is the height of the column at its place.
/// Its triangles run counter-clockwise from outside.
ConvexPiece ColumnSolid(const std::vector<std::string>& heights);
