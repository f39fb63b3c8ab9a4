#include "physics/surface/piece_topology.h"

#include <algorithm>
#include <map>
#include <utility>

#include "physics/surface/phys_log.h"

namespace {

using DirectedEdge = std::pair<std::int32_t, std::int32_t>;
using TrianglesByEdge = std::multimap<DirectedEdge, std::size_t>;

TrianglesByEdge IndexEdges(std::span<const SurfaceTriangle> triangles) {
    TrianglesByEdge index;
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        for (int i = 0; i < 3; ++i) index.emplace(DirectedEdge{triangles[t][i], triangles[t][(i + 1) % 3]}, t);
    }
    return index;
}

/// The triangles that can be reached from `seed`, in ascending order. Marks them as taken.
std::vector<std::size_t> FloodFillConnected(std::span<const SurfaceTriangle> triangles, const TrianglesByEdge& index,
                                            std::size_t seed, std::vector<bool>& taken) {
    std::vector<std::size_t> reached{seed};
    taken[seed] = true;
    for (std::size_t next = 0; next < reached.size(); ++next) {
        const SurfaceTriangle& triangle = triangles[reached[next]];
        for (int i = 0; i < 3; ++i) {
            const auto [first, last] = index.equal_range({triangle[(i + 1) % 3], triangle[i]});
            for (auto neighbour = first; neighbour != last; ++neighbour) {
                if (taken[neighbour->second]) continue;
                taken[neighbour->second] = true;
                reached.push_back(neighbour->second);
            }
        }
    }
    std::ranges::sort(reached);
    return reached;
}

}  // namespace

ConvexPiece CombineSurface(std::span<const ConvexPiece> pieces) {
    ConvexPiece whole;
    for (const ConvexPiece& piece : pieces) {
        const auto base = static_cast<std::int32_t>(whole.vertices.size());
        whole.vertices.insert(whole.vertices.end(), piece.vertices.begin(), piece.vertices.end());
        for (const auto& [a, b, c] : piece.triangles) whole.triangles.push_back({base + a, base + b, base + c});
    }
    return whole;
}

std::vector<ConvexPiece> SplitConnectedParts(const ConvexPiece& piece) {
    const TrianglesByEdge index = IndexEdges(piece.triangles);
    std::vector<bool> taken(piece.triangles.size());
    std::vector<ConvexPiece> parts;
    for (std::size_t seed = 0; seed < piece.triangles.size(); ++seed) {
        if (taken[seed]) continue;
        ConvexPiece part{.vertices = piece.vertices};
        for (std::size_t t : FloodFillConnected(piece.triangles, index, seed, taken)) {
            part.triangles.push_back(piece.triangles[t]);
        }
        RemoveUnusedVertices(part);
        PhysLog(PhysLogLevel::Progress, "単体多面体%zu　頂点数%zu　三角形数　%zu\n", parts.size(), part.vertices.size(),
                part.triangles.size());
        parts.push_back(std::move(part));
    }
    return parts;
}

int RemoveUnusedVertices(ConvexPiece& piece) {
    constexpr std::int32_t kUnused = -1;
    std::vector<std::int32_t> newIndex(piece.vertices.size(), kUnused);
    for (const SurfaceTriangle& triangle : piece.triangles) {
        for (std::int32_t index : triangle) newIndex[index] = index;
    }

    std::vector<Vec3> kept;
    for (std::size_t i = 0; i < newIndex.size(); ++i) {
        if (newIndex[i] == kUnused) continue;
        newIndex[i] = static_cast<std::int32_t>(kept.size());
        kept.push_back(piece.vertices[i]);
    }
    for (SurfaceTriangle& triangle : piece.triangles) {
        for (std::int32_t& index : triangle) index = newIndex[index];
    }

    const auto removed = static_cast<int>(piece.vertices.size() - kept.size());
    piece.vertices = std::move(kept);
    return removed;
}
