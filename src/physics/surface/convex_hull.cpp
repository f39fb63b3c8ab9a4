#include "physics/surface/convex_hull.h"

#include <libqhull_r/qhull_ra.h>

#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "core/util/format.h"
#include "core/util/scoped_c_locale.h"
#include "physics/surface/surface_log.h"

namespace {

constexpr int kDimension = 3;
constexpr std::size_t kMinPoints = 4;
constexpr double kFirstJoggle = 1e-12;
constexpr double kJoggleGrowth = 1.2;
constexpr double kMaxJoggle = 0.02;

/// One run of qhull and what it leaves behind. Its macros expect the state under the name `qh`.
class HullRun {
public:
    HullRun(std::span<const Vec3> vertices, std::string options) {
        for (const Vec3& v : vertices) points_.insert(points_.end(), {v.x, v.y, v.z});
        const ScopedCLocale cLocale;  // For the numbers in the options.
        qh_zero(qh, discard_.get());
        succeeded_ = qh_new_qhull(qh, kDimension, static_cast<int>(vertices.size()), points_.data(), False,
                                  options.data(), nullptr, discard_.get()) == qh_ERRnone;
    }

    ~HullRun() {
        int blocksLeft = 0, bytesLeft = 0;
        qh_freeqhull(qh, !qh_ALL);
        qh_memfreeshort(qh, &blocksLeft, &bytesLeft);
    }

    HullRun(const HullRun&) = delete;
    HullRun& operator=(const HullRun&) = delete;

    /// Stores the facets as fans of triangles. False if the run failed.
    bool ReadHullResult(std::vector<SurfaceTriangle>& triangles) {
        if (!succeeded_) return false;
        vertexT* vertex = nullptr;
        FORALLvertices {
            const pointT* p = vertex->point;
            PhysLog(PhysLogLevel::ProgressDetail, "Point in convex hull: %f %f %f\n", p[0], p[1], p[2]);
        }
        facetT* facet = nullptr;
        FORALLfacets {
            const std::vector<std::int32_t> corners = CornersOf(facet);
            for (std::size_t k = 1; k + 1 < corners.size(); ++k) {
                triangles.push_back({corners[0], corners[k + 1], corners[k]});
            }
        }
        return true;
    }

private:
    std::vector<std::int32_t> CornersOf(facetT* facet) {
        std::vector<std::int32_t> corners;
        setT* vertices = qh_facet3vertex(qh, facet);
        vertexT *vertex = nullptr, **vertexp = nullptr;
        FOREACHvertex_(vertices) corners.push_back(qh_pointid(qh, vertex->point));
        qh_settempfree(qh, &vertices);
        return corners;
    }

    /// Given no file, qhull complains to the standard error stream.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> discard_{std::fopen("/dev/null", "we"), std::fclose};
    std::vector<coordT> points_;
    qhT state_;
    qhT* const qh = &state_;
    bool succeeded_ = false;
};

void ReportTooFewPoints(const ConvexPiece& piece) {
    PhysLog(PhysLogLevel::Progress, "４未満の頂点数では多面体は作成できない！！\n");
    const SurfaceLog::Indent indent;
    PhysLog(PhysLogLevel::Progress, "頂点数 %zu\n", piece.vertices.size());
    for (const Vec3& v : piece.vertices) PhysLog(PhysLogLevel::Progress, "%f %f %f\n", v.x, v.y, v.z);
}

/// Tries the points as they are, then shaken harder and harder.
void FindHull(ConvexPiece& piece) {
    const char* const exact = "qhull Qs Pp C-0 W1e-14 E1.0e-18";
    PhysLog(PhysLogLevel::Progress, "QHULLを実行\t%s\n", exact);
    if (HullRun(piece.vertices, exact).ReadHullResult(piece.triangles)) return;

    PhysLog(PhysLogLevel::Warning, "*** Qhull failed. Retrying with different parameters.\n");
    for (double joggle = kFirstJoggle; joggle < kMaxJoggle; joggle = (joggle + kFirstJoggle) * kJoggleGrowth) {
        const std::string joggled = Format("qhull Qs QJ%G C-0 Pp W1e-14 E1.0e-18", joggle);
        if (HullRun(piece.vertices, joggled).ReadHullResult(piece.triangles)) return;
    }
}

}  // namespace

void RunQhull(ConvexPiece& piece) {
    piece.triangles.clear();
    if (piece.vertices.size() < kMinPoints) {
        ReportTooFewPoints(piece);
    } else {
        FindHull(piece);
    }
    PhysLog(PhysLogLevel::Progress, "%s\n",
            piece.triangles.empty() ? "外皮の作成に失敗・・・オブジェクトは削除されます" : "外皮の作成に成功");
}
