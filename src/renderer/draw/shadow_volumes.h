#pragma once

#include <cstdint>
#include <vector>

/// Darkens what lies in the shadow volumes of the instances with `AgShadowKind::Volume`, each cast by the strongest
/// light of its last lit draw. It comes after the scene's drawing and needs a stencil buffer cleared to 0.
void agDrawShadowVolumes();

struct AgEdge {
    std::uint16_t from, to;
    bool operator==(const AgEdge&) const = default;
};

/// Adds the edge, unless its reverse is listed: then that one goes. What remains of a set of triangles is its outline.
void agToggleEdge(std::vector<AgEdge>& edges, AgEdge edge);
