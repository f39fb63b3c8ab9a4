// Replaces the global allocator of this test program, so that any one allocation can be made to fail.

#include <gmock/gmock.h>

#include <cstdlib>
#include <new>

#include "support/renderer/renderer_fixture.h"

namespace {

/// Allocations still allowed before one fails; negative: none fails.
long gAllowed = -1;
bool gFailed = false;
long gLiveBlocks = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (gAllowed == 0) {
        gAllowed = -1;
        gFailed = true;
        throw std::bad_alloc();
    }
    if (gAllowed > 0) --gAllowed;
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) throw std::bad_alloc();
    ++gLiveBlocks;
    return block;
}

void operator delete(void* block) noexcept {
    if (block) --gLiveBlocks;
    std::free(block);
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
    return operator new(size, nothrow);
}

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}

void operator delete[](void* block) noexcept {
    operator delete(block);
}

void operator delete[](void* block, std::size_t) noexcept {
    operator delete(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
    operator delete(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept {
    operator delete(block);
}

namespace {

using content::ModelBuilder;

constexpr char kDeadLine[] = "Dead!!!!!!!!!!!!!!!!!!!!!\n";

/// A model with one of every part an instance makes.
ModelBuilder Everything() {
    ModelBuilder model;
    const int hip = model.AddNode("hip");
    const int knee = model.AddNode("knee", hip, {.position = {0, -1, 0}});
    model.Animate(knee, {{0, model.RestPose(knee)}, {15, {.position = {0, -2, 0}}}});
    model.AddMesh("shin", knee).AddBox(model.AddMaterial({1, 1, 1}), {}, {1, 1, 1});
    model.AddMesh("thigh", hip).AddBox(model.AddMaterial({1, 0, 0}), {}, {1, 1, 1});
    model.AddLight({.node = knee});
    model.Records().cameras.push_back({.node = hip, .target = knee});
    model.AddEmitter({.node = knee}, 1);
    return model;
}

TEST(InstanceWithoutMemory, AnyFailedAllocationGivesNoInstanceAndLeavesTheRendererAsItWas) {
    test::TestScene scene;
    AgRenderLists& lists = agRenderLists();
    AgMeshSet* meshSet = agCreateRenderObject5(Everything().Write());
    ASSERT_TRUE(meshSet);
    AgCamera* viewer = agCreateCamera();
    // Once, so that whatever is made on first use is made before the blocks are counted.
    AgModel* warmUp = agCreateModelObject(meshSet);
    agDestroyModelObject(warmUp);
    const auto listsBefore = std::tuple(lists.instances, lists.lights, lists.cameras, lists.rootNodes);

    long failures = 0;
    for (long allowed = 0;; ++allowed) {
        testing::internal::CaptureStdout();
        const long liveBefore = gLiveBlocks;
        gFailed = false;
        gAllowed = allowed;
        AgModel* model = agCreateModelObject(meshSet);
        gAllowed = -1;
        const long liveAfter = gLiveBlocks;
        const std::string said = testing::internal::GetCapturedStdout();
        if (!gFailed) {
            ASSERT_TRUE(model);
            EXPECT_EQ(said, "");
            EXPECT_EQ(model->nodes.size(), 2u);
            EXPECT_EQ(model->meshes.size(), 2u);
            EXPECT_EQ(model->emitters.size(), 1u);
            EXPECT_THAT(meshSet->instances, testing::ElementsAre(model));
            break;
        }
        SCOPED_TRACE(testing::Message() << "allocation " << allowed << " failed");
        ++failures;
        EXPECT_EQ(model, nullptr);
        // The first is the instance's own record, whose build never began.
        EXPECT_EQ(said, allowed == 0 ? "" : kDeadLine);
        EXPECT_EQ(liveAfter, liveBefore);
        EXPECT_EQ(std::tuple(lists.instances, lists.lights, lists.cameras, lists.rootNodes), listsBefore);
        EXPECT_TRUE(meshSet->instances.empty());
        EXPECT_TRUE(viewer->active);
    }
    EXPECT_GT(failures, 10);
}

}  // namespace
