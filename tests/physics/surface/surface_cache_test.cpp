#include "physics/surface/surface_cache.h"

#include <gmock/gmock.h>

#include "physics/records/record_writer.h"
#include "physics/surface/solids.h"

namespace {

/// The bytes of 32-bit words. The first word of a record is its tag.
Bytes Words(std::initializer_list<std::uint32_t> words) {
    ByteWriter out;
    out.WriteArray(words);
    return out.Finish();
}

TEST(RecordContainer, WalksValuesAndParentsWhateverAParentsSizeSays) {
    // clang-format off
    const Bytes file = Words({9, 9, 9, 9,
                              7, 9999, 16, 0,
                                  8, 1, 16, 0,
                                      0, 16, 0, 16,
                                  5, 16, 0, 16,
                                  0, 16, 0, 16,
                              6, 20, 0, 16, 0x04030201,
                              0, 16, 0, 16});
    // clang-format on
    const auto records = ReadRecords(file);

    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2u);
    ASSERT_EQ((*records)[0].children.size(), 2u);
    EXPECT_TRUE((*records)[0].children[0].isParent);
    EXPECT_TRUE((*records)[0].children[1].value.empty());
    const ByteSpan value = (*records)[1].value;
    EXPECT_EQ(Bytes(value.begin(), value.end()), (Bytes{1, 2, 3, 4}));
}

TEST(RecordContainer, RefusesRecordsThatStandStillLeaveTheImageOrNestWithoutEnd) {
    const std::uint32_t sizeAndChildOffset[][2] = {{0, 0}, {15, 0}, {33, 0}, {~0u, 0}, {16, 4}, {16, 33}, {16, 16}};
    for (const auto& [size, childOffset] : sizeAndChildOffset) {
        EXPECT_FALSE(ReadRecords(Words({0, 0, 0, 0, 6, size, childOffset, 16, 0, 16, 0, 16})))
            << size << " " << childOffset;
    }

    RecordWriter deep;
    for (int i = 0; i < 100000; ++i) deep.BeginParent(1);
    for (int i = 0; i < 100000; ++i) deep.WriteListEnd();
    EXPECT_FALSE(ReadRecords(deep.Finish()));
}

TEST(SurfaceCache, HasTheDocumentedLayout) {
    const ConvexSurface surface{.pieces = {{.vertices = {{1, 0, 0}}, .triangles = {{3, 4, 5}}}}, .radius = 2};
    constexpr std::uint32_t kOne = 0x3F800000, kTwo = 0x40000000;
    // clang-format off
    EXPECT_EQ(EncodeSurfaceCache(surface), Words({0, 0, 0, 0,
        34, 40, 0, 16, 0, 0, 0, 0, 0, 0,   35, 32, 0, 16, 0, 0, 0, 0,   36, 20, 0, 16, kTwo,   52, 28, 0, 16, 0, 0, 0,
        32, 20, 0, 16, 1,
        16, 224, 16, 0,
            49, 36, 0, 16, 0, 1, kOne, 0, 0,
            51, 20, 0, 16, 1,
            64, 44, 16, 0,   65, 28, 0, 16, 3, 4, 5,   0, 16, 0, 16,
            34, 40, 0, 16, 0, 0, 0, 0, 0, 0,   35, 32, 0, 16, 0, 0, 0, 0,   36, 20, 0, 16, 0,   52, 28, 0, 16, 0, 0, 0,
            0, 16, 0, 16,
        0, 16, 0, 16}));
    // clang-format on
}

TEST(SurfaceCache, ReadsBackEqualWithBoundsComputedAnewAndRefusesEveryTruncation) {
    const std::vector meshes{BoxMesh({1, 2, 3}), BoxMesh({1, 1, 1}, {4, 1, 0})};
    const ConvexSurface built = BuildSurface(meshes).surface;
    ConvexSurface stale = built;
    stale.radius = stale.pieces[1].boxMax.x = 99;
    const Bytes image = EncodeSurfaceCache(stale);

    ConvexSurface read;
    ASSERT_TRUE(ReadSurfaceCache(read, image));
    EXPECT_EQ(EncodeSurfaceCache(read), EncodeSurfaceCache(built));

    for (std::size_t size = 0; size < image.size(); ++size) {
        ASSERT_FALSE(ReadSurfaceCache(read, Bytes(image.begin(), image.begin() + size))) << size;
        ASSERT_TRUE(read.pieces.empty());
    }
}

TEST(SurfaceCache, RefusesCountsOrderAndIndicesThatDisagree) {
    struct Case {
        const char* fault;
        std::uint32_t pieces = 1, vertices = 3, triangles = 1, index = 2;
        bool countsComeLast = false;
    };
    const auto reads = [](const Case& c) {
        RecordWriter out;
        if (!c.countsComeLast) out.WriteFields(32, c.pieces);
        out.BeginParent(16);
        out.WriteFields(49, 0u, c.vertices, Mat3::Identity());
        out.WriteFields(99, 0u);
        out.WriteFields(51, c.triangles);
        out.BeginParent(64);
        out.WriteFields(65, 0u, 1u, c.index);
        out.WriteListEnd();
        out.WriteListEnd();
        if (c.countsComeLast) out.WriteFields(32, c.pieces);
        ConvexSurface surface;
        return ReadSurfaceCache(surface, out.Finish());
    };

    EXPECT_TRUE(reads({"none"}));
    const Case cases[] = {{.fault = "more pieces than stated", .pieces = 0},
                          {.fault = "fewer pieces than stated", .pieces = ~0u},
                          {.fault = "vertices cut short", .vertices = 4},
                          {.fault = "more triangles than stated", .triangles = 0},
                          {.fault = "fewer triangles than stated", .triangles = 2},
                          {.fault = "index past the end", .index = 3},
                          {.fault = "negative index", .index = ~0u},
                          {.fault = "piece before its count", .countsComeLast = true}};
    for (const Case& c : cases) EXPECT_FALSE(reads(c)) << c.fault;
}

}  // namespace
