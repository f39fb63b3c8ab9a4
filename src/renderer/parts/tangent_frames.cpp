#include "renderer/parts/tangent_frames.h"

#include <algorithm>
#include <numeric>

#include "renderer/parts/vector_pool.h"

namespace {

constexpr int kCornersPerFace = 3;
/// Twice the area in texture space below which a face has no texture directions.
constexpr double kLeastTextureArea = 1e-12;
/// What the 16-bit index sets of a face can name.
constexpr std::size_t kMostVectors = 0x10000;

struct Frame {
    Vec3 tangent, binormal, normal;
};

struct BumpCorner {
    std::size_t face;
    int corner;
    std::uint64_t identity;  ///< Equal for corners with the same position, normal and bump coordinates.
    Frame frame;
};

/// Along each axis, (position, u, v) spans a plane over the face; its slopes are that axis of the two directions.
Frame FaceFrame(const AgMeshRecord& mesh, const AgFace& face, const AgCorners& coordinates) {
    const auto edge = [&](int corner, int axis) {
        const Vec3 position = mesh.positions[face.positions[corner]] - mesh.positions[face.positions[0]];
        const Vec3 texture = mesh.vectors[coordinates[corner]] - mesh.vectors[coordinates[0]];
        return Vec3{position[axis], texture.x, texture.y};
    };
    Frame frame;
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3 plane = Cross(edge(1, axis), edge(2, axis));
        if (std::abs(plane.x) > kLeastTextureArea) {
            frame.tangent[axis] -= plane.y / plane.x;
            frame.binormal[axis] -= plane.z / plane.x;
        }
    }
    return frame;
}

std::vector<BumpCorner> CollectCorners(const AgMeshRecord& mesh, std::span<const AgMaterialRecord> materials) {
    std::vector<BumpCorner> corners;
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        const AgFace& face = mesh.faces[f];
        const AgMaterialRecord& material = materials[face.material];
        const std::int32_t bump = agFindTableIndex(material, AgLayerKind::Bump);
        if (bump < 0) continue;

        const AgCorners& coordinates = face.sets[material.layers[bump].Set()];
        const Frame frame = FaceFrame(mesh, face, coordinates);
        for (int c = 0; c < kCornersPerFace; ++c) {
            const std::uint64_t identity =
                std::uint64_t{face.positions[c]} << 32 | std::uint64_t{face.normals[c]} << 16 | coordinates[c];
            corners.push_back({f, c, identity, frame});
        }
    }
    return corners;
}

/// Directions that point away, as across a mirrored seam, would cancel the corner's own.
void AddWhenAligned(Vec3& sum, const Vec3& own, const Vec3& other) {
    if (Dot(own, other) > 0) sum += other;
}

void AverageSharedCorners(std::vector<BumpCorner>& corners) {
    const std::vector<BumpCorner> before = corners;
    const auto identityOf = [&](std::size_t i) { return before[i].identity; };
    std::vector<std::size_t> order(corners.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, identityOf);

    for (std::size_t i = 0; i < corners.size(); ++i) {
        const BumpCorner& own = before[i];
        const std::span alike(std::ranges::lower_bound(order, own.identity, {}, identityOf),
                              std::ranges::upper_bound(order, own.identity, {}, identityOf));
        for (const std::size_t j : alike) {
            if (before[j].face == own.face) continue;
            AddWhenAligned(corners[i].frame.tangent, own.frame.tangent, before[j].frame.tangent);
            AddWhenAligned(corners[i].frame.binormal, own.frame.binormal, before[j].frame.binormal);
        }
    }
}

Vec3 TurnedToward(const Vec3& v, const Vec3& side) {
    return Dot(v, side) < 0 ? -v : v;
}

Frame Normalised(const Frame& frame, const Vec3& vertexNormal) {
    const Vec3 tangent = Normalized(frame.tangent);
    const Vec3 binormal = Normalized(frame.binormal);
    return {tangent, binormal, TurnedToward(Normalized(Cross(binormal, tangent)), vertexNormal)};
}

Frame Orthonormalised(const Frame& frame, const Vec3& vertexNormal) {
    const Vec3 normal = Normalized(vertexNormal);
    const Vec3 across = Normalized(Cross(normal, frame.tangent));
    return {Normalized(Cross(across, normal)), TurnedToward(across, frame.binormal), normal};
}

/// Points the three sets behind each face's own at the frames, and returns the vectors that they then need.
std::vector<Vec3> IndexFrames(AgMeshRecord& mesh, std::span<const BumpCorner> corners, float tolerance) {
    AgVectorPool pool(mesh.vectors, tolerance);
    for (const BumpCorner& corner : corners) {
        AgFace& face = mesh.faces[corner.face];
        std::size_t set = face.setCount;
        for (const Vec3& v : {corner.frame.tangent, corner.frame.binormal, corner.frame.normal}) {
            face.sets.at(set++)[corner.corner] = static_cast<std::uint16_t>(pool.agFindOrAppendVector(v));
        }
    }
    return pool.Vectors();
}

void StoreFrames(AgMeshRecord& mesh, std::span<const BumpCorner> corners) {
    // A mesh with more directions than its indices can name gets coarser frames rather than wrong ones.
    std::vector<Vec3> vectors = IndexFrames(mesh, corners, kVectorTolerance);
    for (float tolerance = 2 * kVectorTolerance; vectors.size() > kMostVectors && tolerance < 1; tolerance *= 2) {
        vectors = IndexFrames(mesh, corners, tolerance);
    }
    mesh.vectors = std::move(vectors);

    for (const BumpCorner& corner : corners) {
        if (corner.corner != 0) continue;
        mesh.faces[corner.face].setCount += AgFace::kTangentSets;
        mesh.faces[corner.face].flags |= AgFace::kHasTangents;
    }
}

}  // namespace

void agBuildTangentFrames(AgMeshRecord& mesh, std::span<const AgMaterialRecord> materials, bool average) {
    if (std::ranges::any_of(mesh.faces, &AgFace::HasTangents)) return;
    std::vector<BumpCorner> corners = CollectCorners(mesh, materials);
    if (corners.empty()) return;

    if (average) AverageSharedCorners(corners);
    for (BumpCorner& corner : corners) {
        const Vec3& vertexNormal = mesh.normals[mesh.faces[corner.face].normals[corner.corner]];
        corner.frame = Normalised(corner.frame, vertexNormal);
        if (average) corner.frame = Orthonormalised(corner.frame, vertexNormal);
    }
    StoreFrames(mesh, corners);
}
