#include "physics/surface/decomposition/convex_decomposition.h"

#include <limits>

#include "physics/surface/surface_log.h"

using namespace decomposition;

namespace {

constexpr auto kProgress = PhysLogLevel::Debug;
constexpr auto kDump = PhysLogLevel::DebugDetail;

constexpr int kMaxPasses = 36;
constexpr double kHalfTurnsPerDegree = 0.005555555555555556;
constexpr double kAngleStep = 0.08726646502812703;  // Five degrees.
constexpr double kDistanceStep = 0.95;

/// The statistics give the work arrays the sizes they have when each starts at its first size and grows by 1024
/// entries whenever something needs more: the sizes a reader of the log can compare between runs.
constexpr int kFirstWorkSize = 12;
constexpr int kWorkGrowth = 1024;

int Grown(int first, int needed) {
    return needed <= first ? first : first + (needed - first + kWorkGrowth - 1) / kWorkGrowth * kWorkGrowth;
}

Polyhedra OnePolyhedron(const DecompositionRequest& request) {
    Polyhedra mesh;
    for (const Point3& vertex : request.vertexCoords) mesh.vertexCoords.Add(vertex);
    std::vector<int> faces;
    for (const std::vector<int>& vertices : request.faces) faces.push_back(mesh.AddFace(vertices));
    mesh.polyhedronFaces.Add(std::move(faces));
    return mesh;
}

}  // namespace

Error ConvexDecomposition::Run(const DecompositionRequest& request) {
    inputVertices_ = static_cast<int>(request.vertexCoords.size());
    inputFaces_ = static_cast<int>(request.faces.size());
    inputRows_ = 0;
    for (const std::vector<int>& face : request.faces) inputRows_ += static_cast<int>(face.size());
    limits_.minCutAngle = request.settings.minCutAngle * kHalfTurn * kHalfTurnsPerDegree;
    limits_.minCutDistance = request.settings.minCutDistance;
    SetTolerance(request.settings.inputTolerance);

    try {
        mesh_ = OnePolyhedron(request);
    } catch (const std::bad_alloc&) {
        // Without room for the surface itself there is nothing to hand back.
        mesh_ = {};
        PhysLog(PhysLogLevel::Error, "*** Decomposition: Out of memory!\n\n");
        return Error::OutOfMemory;
    }

    Error error = Error::OutOfMemory;
    try {
        error = Decompose();
    } catch (const std::bad_alloc&) {
        // What has been cut so far stays: the caller hulls those polyhedra as they are.
        PhysLog(PhysLogLevel::Error, "*** Decomposition: Out of memory!\n\n");
    }

    if (error == Error::None) {
        PhysLog(kProgress, "+++ Convex decomposition successful!\n\n");
        PrintTables();
    } else if (error == Error::UnresolvedEdge) {
        PhysLog(PhysLogLevel::Error, "Premature abort due to difficulties in resolving some reflex edge(s).\n\n");
    } else {
        PhysLog(PhysLogLevel::Error, "Premature abort due to above error.\n\n");
    }

    PhysLog(kProgress, "Final decomposition statistics:\n");
    PhysLog(kProgress, "N_ORIGINAL_VERTICES   \t= %d (number of vertex coordinates)\n", mesh_.vertexCoords.Count());
    PhysLog(kProgress, "faceCount \t= %d (number of faces in polyhedral decomposition)\n", mesh_.facesdata.Count());
    PhysLog(kProgress, "N_WORK_VERTICES \t= %d (number of positions used in faceVertices array)\n",
            mesh_.faceVertices.Count());
    PhysLog(kProgress, "polyhedronCount \t= %d (number of polyhedra in decomposition)\n",
            mesh_.polyhedronFaces.Count());
    PhysLog(kProgress, "\n\n");
    return error;
}

void ConvexDecomposition::SetTolerance(float inputTolerance) {
    constexpr double kRoundingUnit = std::numeric_limits<double>::epsilon() / 2;
    limits_.tolerance = std::max<double>(inputTolerance, 100 * kRoundingUnit);
}

Error ConvexDecomposition::Decompose() {
    if (const Error error = mesh_.BuildLinks(limits_.tolerance); error != Error::None) return error;
    PhysLog(kProgress, "Statistics after initializing polyhedral decomposition data structure:\n");
    PrintStatistics();

    for (int pass = 1;; ++pass) {
        PhysLog(kProgress, "GO ResolveReflexEdges\n");
        const Error error = ResolveReflexEdges();
        PhysLog(kProgress, "Intermediate decomposition statistics:\n");
        PrintStatistics();
        if (error == Error::None || pass == kMaxPasses || !LoosenLimits()) return error;
    }
}

Error ConvexDecomposition::ResolveReflexEdges() {
    const SurfaceLog::Indent indent;
    bool anyResolved = true;
    bool anyLeft = false;
    while (anyResolved) {
        anyResolved = anyLeft = false;
        // Cuts add rows, and those are visited in the same sweep.
        for (int row = 1; row <= mesh_.faceVertices.Count(); ++row) {
            if (!limits_.IsReflex(mesh_.faceVertices[row].edgeAngle)) continue;
            PhysLog(PhysLogLevel::DebugTrace, "GO ResolveEdge\n");
            const SurfaceLog::Indent edgeIndent;
            (ResolveEdge(mesh_, row, limits_) ? anyResolved : anyLeft) = true;
        }
    }
    if (!anyLeft) return Error::None;
    PhysLog(kProgress, "*** Decomposition: at least one reflex edge has not been resolved by routine ResolveEdge\n");
    return Error::UnresolvedEdge;
}

bool ConvexDecomposition::LoosenLimits() {
    limits_.minCutAngle -= kAngleStep;
    if (limits_.minCutAngle <= 0.0) return false;
    limits_.minCutDistance *= kDistanceStep;
    PhysLog(kProgress, "Retrying with <minCutAngle=%f> and <minCutDistance=%f>\n\n", limits_.minCutAngle,
            limits_.minCutDistance);
    return true;
}

void ConvexDecomposition::PrintStatistics() const {
    int reflexEdges = 0;
    double leastAngle = kFullTurn;
    for (const FaceVertex& row : mesh_.faceVertices) {
        reflexEdges += limits_.IsReflex(row.edgeAngle);
        if (row.edgeAngle > FaceVertex::kNoAngle) leastAngle = std::min(leastAngle, row.edgeAngle);
    }
    std::size_t listedFaces = 0;
    for (const std::vector<int>& faces : mesh_.polyhedronFaces) listedFaces += faces.size();

    // Each array's entries as grown from its first size, and the bytes of one entry.
    struct WorkArray {
        const char* name;
        int entries;
        int entryBytes;
    };
    const WorkDemand& demand = mesh_.demand;
    const WorkArray arrays[] = {
        {"int WORK ARRAY", Grown(kFirstWorkSize, std::max(4 * demand.waitingEdges + 8, 5 * (demand.listedEdges + 2))),
         4},
        {"DOUBLE WORK ARRAY", Grown(kFirstWorkSize, demand.listedEdges + 2), 8},
        {"VERTEX COORDINATE LIST", Grown(inputVertices_ + 2, demand.tracedVertices + 2), 24},
        {"POLYHEDRON FIRST FACE LIST", Grown(2, demand.polyhedra + 1), 4},
        {"POLYHEDRON FACE INDEX LIST", Grown(1, std::max(inputFaces_, static_cast<int>(listedFaces)) + 2), 8},
        {"FACE LISTS", Grown(inputFaces_ + 2, mesh_.facesdata.Count() + 2), 40},
        {"FACE VERTICES LISTS", Grown(inputRows_ + 3, mesh_.faceVertices.Count() + 2), 32},
    };
    int total = 0;
    for (const WorkArray& array : arrays) {
        const int bytes = array.entries * array.entryBytes;
        PhysLog(kDump, "Memory allocated for %s: %d bytes\n", array.name, bytes);
        total += bytes;
    }
    PhysLog(kProgress, "Total memory allocated: %d bytes\n", total);
    PhysLog(kProgress, "N_ORIGINAL_VERTICES = %d\n", mesh_.vertexCoords.Count());
    PhysLog(kProgress, "faceCount               = %d\n", mesh_.facesdata.Count());
    PhysLog(kProgress, "N_WORK_VERTICES     = %d\n", mesh_.faceVertices.Count());
    PhysLog(kProgress, "polyhedronCount               = %d\n", mesh_.polyhedronFaces.Count());
    PhysLog(kProgress, "N_POLYHEDRONFACES   = %zu\n", listedFaces);
    PhysLog(kProgress, "N_REFLEX_EDGES      = %d\n", reflexEdges);
    PhysLog(kProgress, "MINIMUM_ANGLE       = %f\n", leastAngle * kDegreesPerRadian);
    PhysLog(kProgress, "\n");
}

void ConvexDecomposition::PrintTables() const {
    PhysLog(kDump, "vertexCoords (vertex coordinate list)\n");
    int number = 0;
    for (const Point3& p : mesh_.vertexCoords) PhysLog(kDump, "#%d : \t%f   %f   %f   \n", ++number, p.x, p.y, p.z);
    PhysLog(kDump, "\n");

    for (int i = 1; i <= mesh_.facesdata.Count(); ++i) {
        const auto& [headRow, polyhedra, normal] = mesh_.facesdata[i];
        PhysLog(kDump, "i=%d\tfacesdata={%d %d %d }  facestype[%d]=0\tnormals={%f  %f  %f  \n", i, headRow,
                polyhedra[0], polyhedra[1], i - 1, normal.x, normal.y, normal.z);
    }
    PhysLog(kDump, "\n\n");

    PhysLog(kDump, "FaceVertexList >>faceVertices<<\n");
    number = 0;
    for (const FaceVertex& row : mesh_.faceVertices) {
        PhysLog(kDump,
                "#%d\tvertexOf = %d\tfaceOf = %d\tnextRow = %d\tprevRow = %d\tpairA = %d\tpairC = %d\t\t(%f Grad)\n",
                ++number, row.vertexOf, row.faceOf, row.nextRow, row.prevRow, row.pairA, row.pairC,
                row.edgeAngle * kDegreesPerRadian);
    }
    PhysLog(kDump, "\n\n");
}
