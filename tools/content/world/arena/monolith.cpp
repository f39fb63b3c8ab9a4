#include "content/world/arena/monolith.h"

#include "content/world/arena/textures.h"
#include "content/world/modelling/solids.h"

namespace content {
namespace {

/// The game drops it from at least its scale above the floor. Any shorter, and the fall alone could break it.
constexpr Vec3 kHalfSize{0.5f, 0.95f, 0.32f};

/// Clockwise, seen from -z.
using Quad = std::array<Point, 4>;

/// Where the cracks cross, in rows from the top. The game puts the first fragment 0.6 above the slab's centre, which
/// is the centre of the piece in the middle of the top row.
constexpr Point kCracks[4][4] = {{{-0.5f, 0.95f}, {-0.11f, 0.95f}, {0.23f, 0.95f}, {0.5f, 0.95f}},
                                 {{-0.5f, 0.42f}, {-0.23f, 0.25f}, {0.11f, 0.25f}, {0.5f, 0.38f}},
                                 {{-0.5f, -0.42f}, {-0.1f, -0.25f}, {0.22f, -0.42f}, {0.5f, -0.28f}},
                                 {{-0.5f, -0.95f}, {-0.22f, -0.95f}, {0.12f, -0.95f}, {0.5f, -0.95f}}};

/// The part of the slab behind `outline`, with its part of the picture on both faces and bare stone around.
ZwsMesh SlabMesh(const Quad& outline) {
    SimpleModel slab;
    const int stone = slab.Textured(texture::kMonolith);
    slab.model.Records().materials[stone].emissive.value = 0.25f;

    const auto face = [&](std::size_t corner, float z) {
        const Point p = outline[corner % outline.size()];
        return MeshVertex{{p.x, p.y, z * kHalfSize.z}, {}, 0.5f + p.x / kHalfSize.x / 2, 0.5f - p.y / kHalfSize.y / 2};
    };
    const auto edge = [&](std::size_t corner, float z) {
        MeshVertex vertex = face(corner, z);
        vertex.u = 0.04f + 0.02f * z;
        return vertex;
    };
    slab.mesh.AddQuad(stone, face(0, -1), face(1, -1), face(2, -1), face(3, -1));
    slab.mesh.AddQuad(stone, face(3, 1), face(2, 1), face(1, 1), face(0, 1));
    for (std::size_t i = 0; i < outline.size(); ++i)
        slab.mesh.AddQuad(stone, edge(i, 1), edge(i + 1, 1), edge(i + 1, -1), edge(i, -1));
    return SolidMesh(slab.model);
}

ZwsIndex AddSlab(ZwsWriter& file, std::string name, const Quad& outline) {
    const ZwsMesh mesh = SlabMesh(outline);
    const ZwsIndex index = file.Add(mesh);
    return file.Add(ZwsSimplex{.name = std::move(name),
                               .mass = 2.0f,
                               .collisionMesh = index,
                               .displayMesh = index,
                               .position = mesh.offset,
                               .friction = 4.0f});
}

/// A little smaller than its cell, so that no two touch.
Quad Fragment(int row, int column) {
    Quad outline{kCracks[row][column], kCracks[row][column + 1], kCracks[row + 1][column + 1],
                 kCracks[row + 1][column]};
    const Point middle{(outline[0].x + outline[2].x) / 2, (outline[0].y + outline[2].y) / 2};
    for (Point& corner : outline) corner = {Mix(corner.x, middle.x, 0.06f), Mix(corner.y, middle.y, 0.06f)};
    return outline;
}

}  // namespace

Bytes MakeMonolith() {
    ZwsWriter file;
    const ZwsIndex slab = AddSlab(file, "monolith", {kCracks[0][0], kCracks[0][3], kCracks[3][3], kCracks[3][0]});
    file.Add(ZwsObject{.name = "monolith_obj", .simplexes = {slab}});
    return file.Finish();
}

Bytes MakeMonolithFragments() {
    ZwsWriter file;
    ZwsObject fragments{.name = "fragments*fixed*"};
    for (const int row : {0, 1, 2}) {
        for (const int column : {1, 0, 2})
            fragments.simplexes.push_back(AddSlab(file, "monolith_fragment", Fragment(row, column)));
    }
    file.Add(fragments);
    return file.Finish();
}

}  // namespace content
