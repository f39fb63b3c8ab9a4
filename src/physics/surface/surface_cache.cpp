#include "physics/surface/surface_cache.h"

#include <algorithm>
#include <optional>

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

// What parent records state as their size. No reader uses it.
constexpr std::uint32_t kTriangleRecordSize = 44;

std::uint32_t PieceRecordSize(const ConvexPiece& piece) {
    return static_cast<std::uint32_t>(152 + 12 * (piece.vertices.size() + 5 * piece.triangles.size()));
}

/// Surfaces and pieces carry the same four measures.
template <class Solid>
void WriteMeasures(RecordWriter& out, const Solid& solid) {
    out.WriteFields(kBox, solid.boxMin, solid.boxMax);
    out.WriteFields(kInertia, solid.inertia, std::uint32_t{0});
    out.WriteFields(kRadius, solid.radius);
    out.WriteFields(kCenter, solid.center);
}

void WriteVertexRecord(RecordWriter& out, const std::vector<Vec3>& vertices) {
    out.WriteFields(kVertices, std::uint32_t{0}, static_cast<std::uint32_t>(vertices.size()), vertices);
}

void WriteFaceRecords(RecordWriter& out, std::span<const SurfaceTriangle> triangles) {
    out.WriteFields(kTriangleCount, static_cast<std::uint32_t>(triangles.size()));
    for (const SurfaceTriangle& triangle : triangles) {
        out.BeginParent(kTriangle, kTriangleRecordSize);
        out.WriteFields(kTriangleIndices, triangle);
        out.WriteListEnd();
    }
}

void WritePieceRecords(RecordWriter& out, const ConvexPiece& piece) {
    out.BeginParent(kPiece, PieceRecordSize(piece));
    WriteVertexRecord(out, piece.vertices);
    WriteFaceRecords(out, piece.triangles);
    WriteMeasures(out, piece);
    out.WriteListEnd();
}

void WritePieceList(RecordWriter& out, std::span<const ConvexPiece> pieces) {
    out.WriteFields(kPieceCount, static_cast<std::uint32_t>(pieces.size()));
    for (const ConvexPiece& piece : pieces) WritePieceRecords(out, piece);
}

/// Box and radius are passed over: they are computed from the vertices.
template <class Solid>
void ReadMeasure(std::uint16_t tag, ByteReader& in, Solid& solid) {
    if (tag == kInertia) solid.inertia = in.Read<Vec3>();
    if (tag == kCenter) solid.center = in.Read<Vec3>();
}

bool ReadFaceRecords(const Record& parent, SurfaceTriangle& triangle) {
    const auto indices = std::ranges::find(parent.children, kTriangleIndices, &Record::tag);
    if (indices == parent.children.end()) return false;
    ByteReader in(indices->value);
    triangle = in.Read<SurfaceTriangle>();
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
            in.Skip(sizeof(std::uint32_t));
            piece.vertices = in.ReadArray<Vec3>(in.U32());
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

Bytes EncodeSurfaceCache(const ConvexSurface& surface) {
    RecordWriter out;
    WriteMeasures(out, surface);
    WritePieceList(out, surface.pieces);
    return out.Finish();
}

bool WriteSurfaceCache(const ConvexSurface& surface, const std::filesystem::path& path) {
    return platform::WriteFile(path, EncodeSurfaceCache(surface));
}

bool ReadSurfaceCache(ConvexSurface& surface, ByteSpan image) {
    surface = {};
    const auto records = ReadRecords(image);
    ConvexSurface read;
    if (!records || !ReadSurfaceRecords(*records, read)) return false;
    ComputeSurfaceBounds(read);
    surface = std::move(read);
    return true;
}
