#include "room/room.h"

#include "game/messages/game_messages.h"

namespace test {

void Room::TearDown() {
    if (own) {
        EXPECT_THAT(own->Game().FatalStops(), testing::IsEmpty());
    }
    own.reset();
    // Left by their host, the peers end by themselves, and only then has a sanitizer had its last word.
    for (Peer& peer : peers) {
        EXPECT_THAT(peer.Process().Wait(std::chrono::seconds(120)), testing::AnyOf(0, ChildProcess::kKilled));
    }
}

bool Room::Host(int players, const Habits& habits) {
    own.emplace(installation.Path(), HostWords(players), habits);
    // Whoever logs in first has the first start point.
    return own->RunUntil([&] { return Port() != 0 && FindClientWorld()->OwnBit() != 0; });
}

Peer& Room::Invite(const Habits& habits, std::uint16_t port) {
    return peers.emplace_back(ClientWords(port != 0 ? port : Port(), static_cast<int>(peers.size()) + 2), habits);
}

bool Room::Gather(int players) {
    const auto seesAll = [&](const Journal& seen) { return seen.Latest().players == players; };
    const auto isReady = [&](Peer& peer) { return !peer.Process().Running() || seesAll(peer.Seen()); };
    return own->RunUntil([&] { return seesAll(own->Seen()) && std::ranges::all_of(peers, isReady); });
}

bool Room::Play(int players) {
    if (!Host(players)) return false;
    while (std::ssize(peers) + 1 < players) Invite();
    return Gather(players) && own->RunSteps(50);
}

testing::AssertionResult Room::AllAgree(int steps, double after) {
    for (int number = 0; Peer & peer : peers) {
        ++number;
        if (!peer.Process().Running()) continue;
        Agreement agreement;
        const bool ran = own->RunUntil([&] {
            agreement = Compare(own->Seen(), peer.Seen(), after);
            return agreement.equal + agreement.different >= steps;
        });
        if (!ran || agreement.different != 0) {
            return testing::AssertionFailure()
                   << "with peer " << number << ", " << agreement.equal << " steps are equal and "
                   << agreement.different << " differ, first at " << agreement.firstDifferenceAt;
        }
    }
    return testing::AssertionSuccess();
}

void Room::Change(ObjectKey key, const DynamicParams& params) {
    const auto hold = GetNetFrame()->HoldHostLock();
    CWorldMngHost& host = *GetNetFrame()->HostWorld();
    host.Send(host.JoinedMask(), host.StampClock(), parser_dynamic_param::kId, ObjectParams{key, params});
}

std::vector<CNetTag*> Room::Obstacles(std::int32_t modelKind) {
    std::vector<CNetTag*> found;
    std::ranges::copy_if(GetNetTagMng()->Tags(ID_KEY_OBSTACLE), std::back_inserter(found),
                         [&](const CNetTag* tag) { return tag->record.modelKind == modelKind; });
    return found;
}

}  // namespace test
