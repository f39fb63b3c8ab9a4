#pragma once

#include <array>
#include <span>
#include <vector>

#include "physics/surface/decomposition/point3.h"

namespace decomposition {

enum class Error : int {
    None = 0,
    FaceOrientedTwice = 321,
    UnmatchedEdge = 322,
    UnresolvedEdge = 327,
    OutOfMemory = 500,
};

/// A list whose indices start at 1, so that 0 can mean none and a sign can carry an orientation.
template <typename T>
class Table {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    std::size_t CapacityBytes() const { return items_.capacity() * sizeof(T); }
    T& operator[](int index) { return items_[static_cast<std::size_t>(index - 1)]; }
    const T& operator[](int index) const { return items_[static_cast<std::size_t>(index - 1)]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    /// Returns the new item's index. References into the table do not survive this.
    int Add(T item) {
        items_.push_back(std::move(item));
        return Count();
    }

private:
    std::vector<T> items_;
};

/// One occurrence of a vertex on a face. It also stands for the edge from there to the face's next vertex.
struct FaceVertex {
    static constexpr double kNoAngle = -1.0;

    int vertexOf = 0;
    int faceOf = 0;
    int nextRow = 0;
    int prevRow = 0;
    /// The neighbouring face's row for this edge: `pairC` in the polyhedron that runs along the edge from the lower
    /// vertex index to the higher, `pairA` in the one that runs the other way.
    int pairA = 0;
    int pairC = 0;
    /// The interior angle at this edge, in radians, of the polyhedron that `pairC` belongs to.
    double edgeAngle = kNoAngle;
};

struct Face {
    int headRow = 0;
    /// The polyhedra on its two sides, or 0: positive for the one from outside which its vertices run
    /// counter-clockwise. A cut that divides nothing has the same polyhedron on both sides.
    std::array<int, 2> polyhedra{};
    /// Out of `polyhedra[0]`.
    Point3 normal;
};

/// An edge of a face as one polyhedron sees it: directed counter-clockwise from outside that polyhedron.
struct HalfEdge {
    int row = 0;
    /// Which side of the face: +1 runs along the rows, -1 against them.
    int sign = 1;

    friend bool operator==(const HalfEdge&, const HalfEdge&) = default;
};

/// The largest needs that the decomposition's work arrays have met, from which its memory statistics give their
/// sizes. Only those needs that the tables here do not show by their counts.
struct WorkDemand {
    /// Edges waiting for their twin at once while the links were built.
    int waitingEdges = 0;
    /// Edges of a polyhedron listed for a cut through one of its reflex edges.
    int listedEdges = 0;
    /// Vertices that the cut polygons traced so far have reached, counting those that were refused.
    int tracedVertices = 0;
    /// Polyhedra while a cut was inserted, counting the one it would add.
    int polyhedra = 0;
};

/// Polyhedra that share faces, with every edge's neighbours and interior angles kept up to date.
class Polyhedra {
public:
    Table<Point3> vertexCoords;
    Table<FaceVertex> faceVertices;
    Table<Face> facesdata;
    /// For each polyhedron its faces, signed as in `Face::polyhedra`.
    Table<std::vector<int>> polyhedronFaces;
    /// Statistics only: tracing a cut that is refused changes nothing else.
    mutable WorkDemand demand;

    /// Adds a face with its rows linked in a ring, in no polyhedron yet.
    int AddFace(std::span<const int> vertices);

    /// From the vertices, the faces and `polyhedronFaces`, works out all the rest.
    Error BuildLinks(double tolerance);

    int From(HalfEdge edge) const { return edge.sign > 0 ? RowStart(edge.row) : RowEnd(edge.row); }
    int To(HalfEdge edge) const { return From({edge.row, -edge.sign}); }
    bool Rises(HalfEdge edge) const { return From(edge) < To(edge); }
    Point3 Vector(HalfEdge edge) const { return vertexCoords[To(edge)] - vertexCoords[From(edge)]; }

    HalfEdge Next(HalfEdge edge) const;
    HalfEdge Previous(HalfEdge edge) const;
    /// The same edge of the same polyhedron in the neighbouring face, where it runs the other way.
    HalfEdge Twin(HalfEdge edge) const;
    /// The half-edge that carries the row's `edgeAngle`.
    HalfEdge RisingSide(int row) const { return {row, RowStart(row) < RowEnd(row) ? 1 : -1}; }

    int SignedFace(HalfEdge edge) const { return edge.sign * faceVertices[edge.row].faceOf; }
    /// Counter-clockwise from outside, beginning at the face's head vertex.
    std::vector<HalfEdge> EdgesOf(int signedFace) const;
    /// 0 for the outer side of a boundary face.
    int PolyhedronOf(int signedFace) const;
    void SetPolyhedronOf(int signedFace, int polyhedron);
    Point3 OutwardNormal(int signedFace) const;

    double Angle(HalfEdge edge) const { return faceVertices[(Rises(edge) ? edge : Twin(edge)).row].edgeAngle; }
    /// Makes the two each other's twin, with the given interior angle between their faces.
    void Join(HalfEdge edge, HalfEdge twin, double angle);

    /// Splits the row's edge at a new vertex, in every face that has it, and returns the vertex.
    int InsertVertexOnEdge(int row, const Point3& position);
    /// Splits the face of both rows between their vertices. Returns the new row that runs from the vertex of `a` to
    /// the vertex of `b`, in the new face.
    int SplitFaceByEdge(int a, int b);

private:
    int RowStart(int row) const { return faceVertices[row].vertexOf; }
    int RowEnd(int row) const { return RowStart(faceVertices[row].nextRow); }
    void LinkRows(int row, int next);

    void ComputeNormal(Face& face) const;
    bool PairEdges(std::span<const int> signedFaces, double tolerance);
    double MeasureAngle(HalfEdge edge, HalfEdge twin, double tolerance) const;
    std::vector<int> RowsAroundEdge(int row) const;
};

}  // namespace decomposition
