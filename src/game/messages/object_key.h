#pragma once

#include <compare>
#include <cstdint>

/// The kinds of network-tagged objects. A received kind may be any number.
enum eIdKey : std::int32_t {
    ID_KEY_DOLL = 0,      ///< Characters: players and NPCs.
    ID_KEY_OBSTACLE = 1,  ///< Stage obstacles, balls, and objects created during play.
};

/// Names one object in every player's world.
struct ObjectKey {
    static constexpr std::int32_t kMaxId = 10000;

    eIdKey kind = ID_KEY_DOLL;
    std::int32_t id = 0;  ///< 0 stands for "none" where a key is optional.

    bool InRange() const { return (kind == ID_KEY_DOLL || kind == ID_KEY_OBSTACLE) && id >= 0 && id <= kMaxId; }
    auto operator<=>(const ObjectKey&) const = default;

    static void fields(auto& self, auto& io) { io(self.kind, self.id); }
};
