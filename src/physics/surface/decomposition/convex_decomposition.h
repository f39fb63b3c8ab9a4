#pragma once

#include "physics/surface/convex_parts.h"
#include "physics/surface/decomposition/cut.h"

/// A closed surface whose faces run counter-clockwise from outside, and how finely to cut it.
struct DecompositionRequest {
    DecompositionSettings settings;
    std::vector<decomposition::Point3> vertexCoords;
    /// Each face's vertices, counted from 1.
    std::vector<std::vector<int>> faces;
};

/// Cuts a solid into convex polyhedra by planes through its reflex edges. Where no acceptable cut is left, it tries
/// again with looser limits. It reports through `PhysLog`.
class ConvexDecomposition {
public:
    /// After an error the result is what had been reached, and its polyhedra need not be convex.
    decomposition::Error Run(const DecompositionRequest& request);

    const decomposition::Polyhedra& Result() const { return mesh_; }

private:
    void SetTolerance(float inputTolerance);
    decomposition::Error Decompose();
    decomposition::Error ResolveReflexEdges();
    bool LoosenLimits();

    void PrintStatistics() const;
    void PrintTables() const;

    decomposition::Polyhedra mesh_;
    decomposition::Limits limits_;
    int inputVertices_ = 0;
    int inputFaces_ = 0;
    /// Vertices listed over all faces.
    int inputRows_ = 0;
};
