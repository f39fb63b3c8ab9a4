#pragma once

#include "support/game/running_game.h"
#include "support/room/brawler.h"
#include "support/room/journal.h"

namespace test {

enum class CameraWork : int { Still, Circling, Behind };

/// How a player of a room plays. All but the last two are its own business, and must not show in the world.
struct Habits {
    int frameRate = 60;     ///< At most.
    int quality = 0;        ///< The setting.
    int framesPerDraw = 0;  ///< 0 never draws.
    CameraWork camera = CameraWork::Still;
    bool brawls = false;  ///< Else it touches no key.

    /// Refills every character's life after each step. Either all players of a room do so, or none.
    bool heals = false;
    /// Behind this step it changes the last bit of one body's position; 0 for never.
    int nudgesAt = 0;

    /// Visits the members in their order on `room_player`'s command line.
    static void Fields(auto& self, auto visit) {
        visit(self.frameRate), visit(self.quality), visit(self.framesPerDraw), visit(self.camera);
        visit(self.brawls), visit(self.heals), visit(self.nudgesAt);
    }
};

/// The game of this process as a player in a room, in real time. It keeps a journal in its installation.
class RoomPlayer {
public:
    static constexpr const char* kJournalName = "journal";
    /// Holds the chat's log, in UTF-8.
    static constexpr const char* kChatName = "chat";

    RoomPlayer(const std::filesystem::path& installation, const std::vector<std::string>& words, const Habits& habits);

    RunningGame& Game() { return game_; }
    const Journal& Seen() const { return journal_; }
    int Steps() const { return steps_; }
    /// Null while it has none.
    static CNetTag* OwnDoll();

    /// False once the game has ended.
    bool RunFrame();
    /// Runs frames until the condition, which is asked under the host lock, holds. False when the game ends before
    /// that, or the deadline passes.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition,
                                std::chrono::seconds deadline = std::chrono::seconds(180));
    [[nodiscard]] bool RunSteps(int count);

private:
    void AfterStep();
    void Hold(const Brawler::Keys& keys);
    void CircleCamera();
    void Record(bool stepped);

    std::filesystem::path installation_;
    Habits habits_;
    RunningGame game_;
    Journal journal_;
    Brawler brawler_;
    Brawler::Keys held_;
    int frames_ = 0;
    int steps_ = 0;
    std::u16string chatLog_;
};

}  // namespace test
