#include "physics/surface/solids.h"

#include <algorithm>
#include <map>
#include <set>

SurfaceSourceMesh BoxMesh(const Vec3& size, const Vec3& center) {
    SurfaceSourceMesh mesh;
    for (int i = 0; i < 8; ++i) {
        const Vec3 side{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
        mesh.vertices.push_back(center + Times(side, size));
    }
    constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& [a, b, c, d] : kFaces) mesh.triangles.insert(mesh.triangles.end(), {{a, b, c}, {a, c, d}});
    return mesh;
}

double VolumeOf(const ConvexPiece& piece) {
    double volume = 0.0;
    for (const auto& [a, b, c] : piece.triangles) {
        volume += Dot(piece.vertices[a], Cross(piece.vertices[b], piece.vertices[c])) / 6.0;
    }
    return volume;
}

bool IsClosedAndConvex(const ConvexPiece& piece) {
    const std::vector<Vec3>& v = piece.vertices;
    std::set<std::pair<int, int>> edges;
    for (const auto& [a, b, c] : piece.triangles) {
        edges.insert({{a, b}, {b, c}, {c, a}});
        const Vec3 normal = Normalized(Cross(v[b] - v[a], v[c] - v[b]));
        for (const Vec3& p : v) {
            if (Dot(normal, p - v[a]) > 1e-4f) return false;
        }
    }
    return !edges.empty() && std::ranges::all_of(edges, [&](auto e) { return edges.contains({e.second, e.first}); });
}

ConvexPiece ColumnSolid(const std::vector<std::string>& heights) {
    using Cell = std::array<int, 3>;
    std::set<Cell> filled;
    for (int z = 0; z < std::ssize(heights); ++z) {
        for (int x = 0; x < std::ssize(heights[z]); ++x) {
            for (int y = 0; y < heights[z][x] - '0'; ++y) filled.insert({x, y, z});
        }
    }

    ConvexPiece solid;
    std::map<Cell, int> indices;
    const auto vertexAt = [&](const Cell& at) {
        const auto [entry, isNew] = indices.try_emplace(at, static_cast<int>(indices.size()));
        if (isNew) solid.vertices.push_back({float(at[0]), float(at[1]), float(at[2])});
        return entry->second;
    };
    const auto moved = [](Cell cell, int axis, int by) {
        cell[axis % 3] += by;
        return cell;
    };
    for (const Cell& cell : filled) {
        for (int side = 0; side < 6; ++side) {
            const int axis = side / 2, far = side % 2;
            if (filled.contains(moved(cell, axis, 2 * far - 1))) continue;
            const int u = axis + 2 - far, v = axis + 1 + far;
            const Cell corner = moved(cell, axis, far);
            const int a = vertexAt(corner), b = vertexAt(moved(corner, u, 1));
            const int c = vertexAt(moved(moved(corner, u, 1), v, 1)), d = vertexAt(moved(corner, v, 1));
            solid.triangles.insert(solid.triangles.end(), {{a, b, c}, {a, c, d}});
        }
    }
    return solid;
}
