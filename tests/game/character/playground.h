#pragma once

#include <gtest/gtest.h>

#include "core/app/sensor_entry.h"
#include "game/tags/net_tag_mng.h"
#include "physics/game/members.h"
#include "physics/game/object_operations.h"
#include "physics/game/object_records.h"
#include "physics/scene/scene_files.h"
#include "support/fatal_stop_log.h"
#include "support/renderer/near.h"

/// A weightless world with the tag registry, stepped in the frame's order. One at a time.
class Playground : public TestStage {
public:
    /// From a doll's main body to the place between its hands.
    static constexpr Vec3 kBetweenHands{0.0f, 0.0f, -1.0f};
    static constexpr int kDollBodies = 5;

    Playground() { CreateNetTagMng(); }
    ~Playground();

    /// A body with two hands and two feet whose soles are 1 below it. All its motions are 30 frames of standing still.
    CNetTag& AddDoll(std::int32_t id, const Vec3& position = {}, std::int32_t modelKind = model_kind::kPlayer);
    /// Catchable, and just wide enough to touch both hands.
    CNetTag& AddBall(std::int32_t id, const Vec3& position, float mass = 1.0f);
    /// Static without a mass.
    CNetTag& AddBlock(std::int32_t id, const Vec3& position, const Vec3& size, float mass = 0.0f,
                      std::int32_t modelKind = model_kind::kStageObject);
    /// Puts the file's object into play.
    CNetTag& Add(const content::ZwsWriter& file, const NET_TAG& record);

    void Play(int steps = 1);

    static NetTagMng& Tags() { return *FindNetTagMng(); }

    FatalStopLog stops;

private:
    std::vector<SensorEntry> dolls_;
};

inline ZynBody& BodyOf(const CNetTag& tag) {
    return *GetFirstBody(*tag.GetObject());
}

/// Sends the doll a command with that state and action, and whatever else `mask` selects.
void Order(const CNetTag& doll, std::int32_t state, std::int32_t action, std::uint32_t mask = 0,
           CommandValues values = {});

/// Fails the test over any fatal stop that it has not asked for.
class PlaygroundTest : public testing::Test, public Playground {
protected:
    void TearDown() override {
        if (!expectsStops) {
            EXPECT_EQ(stops.Messages(), std::vector<std::string>());
        }
    }

    bool expectsStops = false;
};
