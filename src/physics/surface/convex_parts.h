#pragma once

#include <vector>

#include "physics/surface/convex_surface.h"

/// How finely a concave solid is cut.
struct DecompositionSettings {
    /// Relative. Creases shallower than this count as flat.
    float inputTolerance = 0.05f;
    /// The least angle between two faces that a cut may leave, in degrees.
    float minCutAngle = 45.0f;
    /// The least distance of a cut from a vertex that is not on it, in mean edge lengths.
    float minCutDistance = 0.05f;
};

/// Cuts the solid inside one closed `shell` into polyhedra and returns the convex hull of each that has one.
std::vector<ConvexPiece> RunDecomposition(const ConvexPiece& shell, const DecompositionSettings& settings);
