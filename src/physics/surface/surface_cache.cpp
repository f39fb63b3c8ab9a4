#include "physics/surface/surface_cache.h"

#include <algorithm>
#include <optional>

#include "core/util/byte_reader.h"
#include "physics/records/record_writer.h"
#include "platform/os/file.h"

namespace {

enum Tag : std::uint16_t {
    kPiece = 16,
    kPieceCount = 32,
    kBox = 34,
    kInertia = 35,
    kRadius = 36,
    kVertices = 49,
    kTriangleCount = 51,
    kCenter = 52,
    kTriangle = 64,
    kTriangleIndices = 65,
};

constexpr std::size_t kVertexSize = 12;

// What parent records state as their size. No reader uses it.
constexpr std::uint32_t kTriangleRecordSize = 44;

std::uint32_t PieceRecordSize(const ConvexPiece& piece) {
    return static_cast<std::uint32_t>(152 + kVertexSize * (piece.vertices.size() + 5 * piece.triangles.size()));
}

/// Surfaces and pieces carry the same four measures.
template <class Solid>
void WriteMeasures(RecordWriter& out, const Solid& solid) {
    out.WriteFields(kBox, solid.boxMin, solid.boxMax);
    out.WriteFields(kInertia, solid.inertia, std::uint32_t{0});
    out.WriteFields(kRadius, solid.radius);
    out.WriteFields(kCenter, solid.center);
}

void WritePieceRecords(RecordWriter& out, const ConvexPiece& piece) {
    out.BeginParent(kPiece, PieceRecordSize(piece));
    out.WriteFields(kVertices, std::uint32_t{0}, static_cast<std::uint32_t>(piece.vertices.size()), piece.vertices);
    out.WriteFields(kTriangleCount, static_cast<std::uint32_t>(piece.triangles.size()));
    for (const SurfaceTriangle& triangle : piece.triangles) {
        out.BeginParent(kTriangle, kTriangleRecordSize);
        out.WriteFields(kTriangleIndices, triangle);
        out.WriteListEnd();
    }
    WriteMeasures(out, piece);
    out.WriteListEnd();
}

/// Box and radius are passed over: they are computed from the vertices.
template <class Solid>
void ReadMeasure(std::uint16_t tag, ByteReader& in, Solid& solid) {
    if (tag == kInertia) solid.inertia = ReadVec3(in);
    if (tag == kCenter) solid.center = ReadVec3(in);
}

bool ReadVertices(ByteReader& in, std::vector<Vec3>& vertices) {
    in.Skip(sizeof(std::uint32_t));
    const std::uint32_t count = in.U32();
    if (count > in.Remaining() / kVertexSize) return false;
    vertices.resize(count);
    for (Vec3& vertex : vertices) vertex = ReadVec3(in);
    return true;
}

bool ReadFaceRecords(const Record& parent, SurfaceTriangle& triangle) {
    const auto indices = std::ranges::find(parent.children, kTriangleIndices, &Record::tag);
    if (indices == parent.children.end()) return false;
    ByteReader in(indices->value);
    triangle = {in.I32(), in.I32(), in.I32()};
    return in.Ok();
}

bool IndicesAreValid(const ConvexPiece& piece) {
    const auto namesVertex = [&](std::int32_t index) { return index >= 0 && index < std::ssize(piece.vertices); };
    return std::ranges::all_of(piece.triangles, [&](const auto& t) { return std::ranges::all_of(t, namesVertex); });
}

bool ReadPieceRecords(const Record& parent, ConvexPiece& piece) {
    std::uint32_t triangleCount = 0;
    for (const Record& record : parent.children) {
        ByteReader in(record.value);
        if (record.tag == kVertices) {
            if (!ReadVertices(in, piece.vertices)) return false;
        } else if (record.tag == kTriangleCount) {
            triangleCount = in.U32();
            piece.triangles.clear();
        } else if (record.tag == kTriangle) {
            if (piece.triangles.size() == triangleCount) return false;
            if (!ReadFaceRecords(record, piece.triangles.emplace_back())) return false;
        } else {
            ReadMeasure(record.tag, in, piece);
        }
        if (!in.Ok()) return false;
    }
    return parent.isParent && piece.triangles.size() == triangleCount && IndicesAreValid(piece);
}

bool ReadSurfaceRecords(std::span<const Record> records, ConvexSurface& surface) {
    std::optional<std::uint32_t> pieceCount;
    for (const Record& record : records) {
        ByteReader in(record.value);
        if (record.tag == kPieceCount) {
            pieceCount = in.U32();
            surface.pieces.clear();
        } else if (record.tag == kPiece) {
            if (surface.pieces.size() == pieceCount.value_or(0)) return false;
            if (!ReadPieceRecords(record, surface.pieces.emplace_back())) return false;
        } else {
            ReadMeasure(record.tag, in, surface);
        }
        if (!in.Ok()) return false;
    }
    return surface.pieces.size() == pieceCount;
}

}  // namespace

std::vector<std::uint8_t> EncodeSurfaceCache(const ConvexSurface& surface) {
    RecordWriter out;
    WriteMeasures(out, surface);
    out.WriteFields(kPieceCount, static_cast<std::uint32_t>(surface.pieces.size()));
    for (const ConvexPiece& piece : surface.pieces) WritePieceRecords(out, piece);
    return out.Finish();
}

bool WriteSurfaceCache(const ConvexSurface& surface, const std::filesystem::path& path) {
    return platform::WriteFileAtomically(path, EncodeSurfaceCache(surface));
}

bool ReadSurfaceCache(ConvexSurface& surface, std::span<const std::uint8_t> image) {
    surface = {};
    const auto records = ReadRecords(image);
    ConvexSurface read;
    if (!records || !ReadSurfaceRecords(*records, read)) return false;
    ComputeSurfaceBounds(read);
    surface = std::move(read);
    return true;
}
