#pragma once

#include <cstdint>
#include <memory>

class CJorWindow;
class CJorWindowManager;
class CNetFrame;
class CNetTag;
class CWorldMngClient;
class CommandManager;
class NetTagMng;
namespace PerceptionAI {
class NpcManager;
}

/// Owns the window kit's manager.
class CWSeq {
public:
    virtual ~CWSeq();

    /// Null from `ReleaseWindows` until `ResetWindows`.
    CJorWindowManager* GetWindowManager() const { return windowManager_.get(); }

protected:
    CWSeq();

    std::unique_ptr<CJorWindowManager> windowManager_;
};

/// The UI sequence. In every frame it lets the program's screens run, starts the network when they allow it, and once
/// the game is joined serves the chat and turns the keys into game commands. Main thread only; times are in seconds.
class CWSeqImpl final : public CWSeq {
public:
    static constexpr int kChatWindowId = 0;
    static constexpr int kBackgroundWindowId = 1;  ///< Covers the view, to report clicks beside the chat.
    static constexpr int kNpcCountWindowId = 101;  ///< Never shown.

    CWSeqImpl();
    ~CWSeqImpl() override;

    /// A new window manager with its windows: at the start, and behind every stage.
    void ResetWindows();
    /// Deletes the windows and the NPCs; for the deletion of the scene.
    void ReleaseWindows();

    /// Behind the window manager's update.
    void Update(float elapsed);
    /// Behind the simulation: points the camera at the player's character, or at somebody else's if there is none.
    void UpdateCameraFollow(float elapsed);

    bool IsChatInputActive() const;
    /// Opens the chat window at the bottom left of the view.
    void OpenChatWindow();

    CommandManager& GetCommandManager() const { return *commandManager_; }
    PerceptionAI::NpcManager& GetNpcManager() const { return *npcManager_; }
    /// Of the character that a spectator follows, among the registry's characters.
    int GetFollowIndex() const { return followIndex_; }

private:
    void CreateWindowManager();
    void BuildWindows();
    CJorWindow* FindWindow(int id) const;
    /// True when the screens hold the game back.
    static bool RunScreens(float elapsed);
    /// True once the network runs and nothing holds the game back.
    bool StartNetwork(CNetFrame& net, float elapsed);

    void GameInputStep(CWorldMngClient& world);
    void UpdateChatWindow(CWorldMngClient& world);
    void PlayerInputStep(CWorldMngClient& world, NetTagMng& tags, float elapsed);

    CNetTag* ChooseCameraTarget();

    /// Handed to the host world when the network starts; nothing sets it.
    std::int32_t hostValue_ = 0;
    std::unique_ptr<CommandManager> commandManager_;
    std::unique_ptr<PerceptionAI::NpcManager> npcManager_;
    bool networkStarted_ = false;
    int followIndex_ = 0;
};

/// The sequence is reachable while it builds its windows.
void CreateWSeq();
void DestroyWSeq();
/// Null while there is none.
CWSeqImpl* GetWSeq();

/// The client side of the game; null until it has started.
CWorldMngClient* GetWorld();
