#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/character/motion_state.h"
#include "game/messages/dynamic_params.h"
#include "game/messages/zyn_command.h"
#include "physics/game/model_kind.h"

inline constexpr std::size_t HIT_INFO_MAXNUM = 100;

/// Another object has struck this one.
struct HIT_INFO {
    ObjectKey key;
    float age = 0.0f;  ///< Seconds; exactly 0 if the contact began in the latest physics step.
    Vec3 impact;
    bool flag = false;  ///< By something harmful: a catchable object or a striking limb.
};

/// Where a tag's input stands.
enum class TagState : std::int32_t { Idle = 0, NetworkInput = 1, LocalInput = 2, Applied = 3 };

/// A local command waits one step, so that it acts at the same step whichever of two objects is stepped first.
enum class LocalCommandState : std::int32_t { None = 0, Posted = 1, Due = 2 };

/// A hand touches an object. The slot is free while `other.id` is 0.
struct CatchContact {
    float mass = 0.0f;  ///< Of the touched body.
    ObjectKey other;
    Vec3 point;                   ///< The position of the body to be held, in the hand's frame.
    std::int32_t elementKey = 0;  ///< Of the hand.
};
using CatchContacts = std::array<CatchContact, 2>;

/// Times the start and the end of an action that the motion drives.
struct MotionSync {
    float syncTime = 0.0f;
    float leaveTime = 0.0f;
    bool syncFlag = false;
    bool leaveFlag = false;
};

/// All that the networked game knows of one object. Vectors are in the physics frame and timers in simulated seconds.
struct NET_TAG {
    static constexpr std::size_t kMaxNameLength = 32;
    static constexpr std::size_t kMaxGroundContacts = 3;
    static constexpr std::size_t kMaxElementKeys = 128;

    ObjectKey key;
    std::int32_t modelKind = model_kind::kStageObject;
    std::u16string name;         ///< Shown above a doll.
    bool createdObject = false;  ///< An obstacle that is not one of the stage's own.
    bool npcFlag = false;

    // Set by the frame from the markers in a stage object's name.
    bool climbable = false;
    bool catchable = false;
    bool hitCheckFlag = false;  ///< The first harmful hit has the host create the character below.
    std::int32_t spawnModelKind = 0;
    Vec3 spawnPosition;
    Vec3 spawnRotation;  ///< y is the heading, in radians.

    // Input for the next control step.
    TagState state = TagState::Idle;
    bool paramsGiven = false;
    DynamicParams pendingParams;
    std::uint32_t commandMask = 0;
    CommandValues commandValues;
    LocalCommandState localCommandState = LocalCommandState::None;
    std::uint32_t localMask = 0;
    CommandValues localValues;

    // The snapshot that every control step leaves.
    bool snapshotValid = false;
    double snapshotTime = 0.0;
    DynamicParams currentParams;

    // Kept by the character rules.
    std::int32_t motionState = motion_state::kNone;
    std::int32_t action = 0;
    bool motionDriven = false;
    bool actionFlag10 = false;  ///< The action is played as a rag doll.
    MotionSync motionSync;
    bool dead = false;
    float hitStunTimer = 0.0f;
    float landTimer = 0.0f;  ///< Runs while it climbs a step.
    float airTimer = 0.0f;

    // What the collision listeners saw in the latest physics step. Only the hits last longer.
    std::bitset<kMaxElementKeys> contactBits;  ///< By element key.
    CatchContacts catchContacts{};             ///< What its hands touch.
    CatchContacts holdContacts{};              ///< Whose hands touch it.
    std::vector<HIT_INFO> hits;
    bool onGround = false;
    std::vector<std::int32_t> contactIds;  ///< Element keys of the first touches once on the ground, one per touch.
    Vec3 contactVector;                    ///< The velocity of what they stand on.

    std::int32_t shownLife = 0;  ///< Follows the life by one for each drawn frame.

    /// As of the snapshot.
    bool IsHolding() const { return currentParams.binding.target.id != 0; }
};

/// The record of a new object. `params` may be null. A kind other than doll and obstacle stops the program.
NET_TAG BuildNetTagRecord(ObjectKey key, const DynamicParams* params, bool npcFlag, std::int32_t modelKind,
                          std::u16string_view name = {});

/// In the key given to `FindHitInfo` and `HasHitInfo`.
inline constexpr std::int32_t kAnyId = -1;

const HIT_INFO* FindHitInfo(const NET_TAG& tag, ObjectKey key);
bool HasHitInfo(const NET_TAG& tag, ObjectKey key, bool needFlag);
/// An object that is listed already only refreshes its record, so that a lasting contact is one hit.
void AddHitInfo(NET_TAG& tag, ObjectKey key, const Vec3& impact, bool flag);
/// Drops the hits that are 1.5 s old and ages the others.
void AgeHitInfo(float dt, NET_TAG& tag);
