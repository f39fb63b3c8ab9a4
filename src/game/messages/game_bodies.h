#pragma once

// The body records of the game messages. Reading one checks no ranges: that is for whoever acts on it.

#include "game/messages/dynamic_params.h"
#include "game/messages/member.h"
#include "game/messages/zyn_command.h"
#include "netengine/stream/fields.h"

struct JoinRequest {
    MemberName name{};
    static void fields(auto& self, auto& io) { io(self.name); }
};

struct JoinGrant {
    std::uint16_t dollNumber = 0;  ///< The id of the player's character.
    static void fields(auto& self, auto& io) { io(self.dollNumber); }
};

/// All that a player needs to create an object. Only the fields that the record's mask selects travel, and of the two
/// pose copies only the first, which the reader copies to the second.
struct ObjectAnnouncement {
    ObjectKey key;
    DynamicParams params;
    std::uint8_t npcFlag = 0;
    std::int32_t modelKind = 0;

    void write(orv::field_writer& out) const;
    void read(orv::field_reader& in);
};

/// One object gives way to another at the same place.
struct ObjectReplacement {
    ObjectKey oldKey;
    ObjectKey newKey;
    float deleteTimer = 0.0f;  ///< Seconds that the new object lasts.
    std::uint8_t npcFlag = 0;
    std::int32_t modelKind = 0;

    static void fields(auto& self, auto& io) {
        io(self.oldKey, self.newKey, self.deleteTimer, self.npcFlag);
        io.padding(3);
        io(self.modelKind);
    }
};

struct SlowDownRequest {
    double lag = 0.0;  ///< Seconds by which the client's simulation trails its world time.
    static void fields(auto& self, auto& io) { io(self.lag); }
};

struct RejoinRequest {
    double hostTime = 0.0;
    static void fields(auto& self, auto& io) { io(self.hostTime); }
};

struct Echo {
    std::uint32_t sentMs = 0;  ///< The host's millisecond clock.
    static void fields(auto& self, auto& io) { io(self.sentMs); }
};

struct MemberEntry {
    MemberBit memberBit = 0;
    std::uint16_t dollNumber = 0;
    MemberName name{};

    static void fields(auto& self, auto& io) {
        io(self.memberBit, self.dollNumber, self.name);
        io.padding(2);
    }
};

/// A parameter record for an existing object, whole and as it is stored.
struct ObjectParams {
    ObjectKey key;
    DynamicParams params;

    void write(orv::field_writer& out) const;
    void read(orv::field_reader& in);
};

/// Closes the messages that a member wants executed in one step.
struct TransactionEnd {
    static void fields(auto&, auto& io) { io.padding(1); }
};

struct StepTime {
    double time = 0.0;     ///< The host's clock, in seconds.
    float stretch = 0.0f;  ///< Steps between two of these messages, 1 to 20.

    static void fields(auto& self, auto& io) {
        io(self.time, self.stretch);
        io.padding(4);
    }
};

/// The whole field always travels.
struct ChatText {
    std::array<char16_t, 1024> field{};

    /// Cut to leave room for a terminator.
    static ChatText From(std::u16string_view text);

    /// Never reads past the field, whatever arrived.
    std::u16string_view Text() const { return FieldText(field); }

    static void fields(auto& self, auto& io) { io(self.field); }
};

struct PerfectSync {
    std::uint8_t rebuildPhysics = 0;
    static void fields(auto& self, auto& io) { io(self.rebuildPhysics); }
};
