#pragma once

#include <optional>

#include "game/session/game_host.h"

/// What an obstacle starts with. A scale, mass or record word of 0 leaves the model's own.
struct ObstacleLook {
    float scale = 0.0f;
    float mass = 0.0f;
    std::int32_t recordWord = 0;
};

/// The host's reactions to its members' messages, and its ways of putting objects into everybody's world.
///
/// Positions are in the physics frame, y down. It runs in the host tick; anyone else holds the host lock.
class CWorldMngHost final : public game_host {
public:
    /// Nothing where the object could not be created.
    using Created = std::optional<ObjectAnnouncement>;

    CWorldMngHost(orv_qsp::session& session, MemberBit ownBit, std::uint16_t roomNumber, int awaited,
                  std::uint32_t loginId);

    // These two announce nothing yet. The heading is about the vertical axis, in radians.
    Created CreateDoll(const Vec3& position, float heading, bool npc, std::int32_t modelKind);
    Created CreateNpc(const Vec3& position, float heading, std::int32_t modelKind);

    Created CreateObstacle(double stamp, std::int32_t modelKind, const DynamicParams& params);
    Created SpawnObstacle(double stamp, std::int32_t modelKind, const Vec3& position, const Mat4& rotation,
                          const ObstacleLook& look);
    Created SpawnObstacleEuler(double stamp, std::int32_t modelKind, const Vec3& position, const Vec3& degrees,
                               const ObstacleLook& look);

    /// The new obstacle takes the old one's place and lasts `seconds`.
    Created ReplaceObstacle(double stamp, ObjectKey oldKey, std::int32_t modelKind, float seconds);

    void SendExitDoll(double stamp, std::int32_t id);

    /// The UI sequence's value for the host, handed over when the network starts. Nothing reads it yet.
    void SetSequenceValue(std::int32_t value) { sequenceValue_ = value; }
    std::int32_t SequenceValue() const { return sequenceValue_; }

private:
    void OnMessage(const client_game_parser& message, double stamp, bool rejoin) override;
    bool SendPendingCreations(double stamp) override;
    bool AdmitJoiner(MemberBit member, const MemberName& name) override;

    void SendWorld(MemberBit joiner, double stamp, bool rejoin);
    void SendStepTimeTo(MemberBit receivers);
    void SendLogoutNotice(MemberBit leaver);
    void LetLeave(MemberBit leaver, double stamp);
    bool MayCommand(MemberBit sender, const ZYN_COMMAND& command) const;
    Created RegisterNewObstacle(std::int32_t modelKind, const DynamicParams& params);

    std::int32_t sequenceValue_ = 0;
};
