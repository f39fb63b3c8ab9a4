#pragma once

#include <gmock/gmock.h>

#include <deque>

#include "game/tags/net_tag_mng.h"
#include "game/world/net_frame.h"
#include "game/world/world_mng_client.h"
#include "game/world/world_mng_host.h"
#include "support/room/peer.h"

namespace test {

/// A room of real processes on the generated data. The test's own process is one of the players.
class Room : public testing::Test {
protected:
    void TearDown() override;

    /// Opens a room for that many players, and runs until the others can join.
    [[nodiscard]] bool Host(int players, const Habits& habits = {});
    /// Starts a player who joins, by way of another port if one is given.
    Peer& Invite(const Habits& habits = {}, std::uint16_t port = 0);
    /// Runs until that many characters stand in this world and in that of every peer who is still there.
    [[nodiscard]] bool Gather(int players);
    /// Opens a room of idle players, and runs until they play.
    [[nodiscard]] bool Play(int players);

    /// Runs until each peer who is still there has `steps` steps behind `after` in common with this player, and
    /// compares all that they have.
    testing::AssertionResult AllAgree(int steps, double after = -1.0);

    /// Has the host change an object in every world. Nothing else may command it in that step.
    static void Change(ObjectKey key, const DynamicParams& params);
    static std::vector<CNetTag*> Obstacles(std::int32_t modelKind);

    std::uint16_t Port() const { return own->Seen().Latest().relayPort; }
    double Now() { return own->Game().Frame().GetStepTime(); }

    Installation installation;
    std::deque<Peer> peers;
    std::optional<RoomPlayer> own;
};

}  // namespace test
