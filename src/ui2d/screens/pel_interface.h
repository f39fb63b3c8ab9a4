#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/util/math.h"
#include "game/messages/object_key.h"
#include "ui2d/screens/fps_meter.h"
#include "ui2d/screens/pel_filter.h"
#include "ui2d/screens/pel_object_id.h"
#include "ui2d/screens/screen.h"

class CPelObject;
class HudDigits;
class yatSprite;
enum class CameraMode : int;
namespace platform {
class Window;
}

/// The program's screens as one state machine, with the pictures, covers and digits that they show. Main thread only.
///
/// It is the first link of the interface object: `CPelIFButton` adds input, `CPelTextMng` the tutorial and `CPelCmdMng`
/// the menu. In each frame: `Update`, `Step`, and `WorldStep` if the game runs. Times are in seconds.
class CPelInterface {
public:
    virtual ~CPelInterface();
    CPelInterface(const CPelInterface&) = delete;
    CPelInterface& operator=(const CPelInterface&) = delete;

    /// Animates and draws; the first call, and the first behind a stage's end, builds everything.
    void Update(float dt);
    /// Follows time-outs and finished fades. True while the screen holds the game back.
    bool Step(float dt);
    /// Follows the game: its start and its end.
    virtual void WorldStep(float dt, double worldTime);

    void OnStartLoad() {}
    /// Releases everything that `Update` built. It must come before the 2D layer and the sound system go.
    virtual void OnEndStage();
    /// For a new screen scale.
    void ResyncSprites();

    Screen GetState() const { return state_; }
    /// Does nothing for the present state, or for an entry of the present screen.
    void ChangeState(Screen state);
    /// Ends the auto-demo with its result.
    void ResetToState20();

    /// Neither reaches the tutorial text.
    void ShowObject(PelObjectId id);
    void HideObject(PelObjectId id);
    /// Null while the interface is not built.
    CPelObject* FindObject(PelObjectId id) const;

    void CoverWithLoadingPicture(bool fade);
    /// Shows the plain loading bitmap in this frame, at 800 x 600 pixels.
    void DrawLoadingBitmap();
    void DrawTwoDigits(int value);

    // These two act only while the auto-demo starts or runs.

    /// Reads the demo's script, sets its first camera, and gives its start point in the physics frame.
    std::optional<Vec3> GetAutoDemoStart();
    /// Lets the script steer the character.
    void RunAutoDemo(ObjectKey character);

protected:
    CPelInterface();

    virtual void Init();

    // What the screens ask of the later links.
    virtual void PressButton(PelObjectId id) = 0;
    virtual void AddButton(PelObjectId id) = 0;
    virtual void ClearButtons() = 0;
    /// The world's clock has begun to move in a game,
    virtual void OnGameStarted() = 0;
    /// and the game, with its quit confirmation, is left.
    virtual void OnGameLeft() = 0;
    virtual void ApplyBackCamera() = 0;
    virtual void UpdateShadowMenu() = 0;
    virtual void EnableWindowControls() = 0;

    /// Null without a frame.
    static platform::Window* MainWindow();

    void FadeOutTo(Screen next);
    /// The same, while the stage fades to black.
    void LeaveStageFor(Screen next);
    /// Back from the quit confirmation, with the game as it was.
    void ResumeGame() { state_ = Screen::Game; }

    float screenTime_ = 0;  ///< On a result screen; on the title, since the last input.

private:
    // pel_interface.cpp
    void CreateObject(PelObjectId id);
    CPelFilter& Filter(CPelFilter::Kind kind);
    void WatchAutoDemo();
    static void SwitchCamera(CameraMode mode);
    void DrawDigits();
    bool IsAutoDemoUnderWay() const { return state_ == Screen::AutoDemoEntry2 || state_ == Screen::AutoDemo; }

    // pel_interface_screens.cpp
    void LeaveFor(Screen state);
    /// Gives the state that follows by itself.
    Screen Enter(Screen state);
    /// 0 while the world's clock does not run.
    static double GetWorldTime();
    void EnterPlay();
    void EnterFadeOut();
    void ShowOutcome(PelObjectId picture);
    void AdvanceState();
    bool IsTransitionHeld() const;

    void StepTitle(float dt);
    void StepResult(float dt, float limit);
    void StepOutcome(float dt);
    void EndStage();

    void FollowGame();
    void OnWorldClockStarted();

    bool initialised_ = false;
    bool closing_ = false;
    Screen state_ = Screen::None;
    Screen nextState_ = Screen::None;

    std::optional<double> worldTimeAtEntry_;  ///< From the entry of the game or the demo until the world clock moves.
    std::uint32_t playStart_ = 0;             ///< These two in milliseconds.
    std::uint32_t elapsed_ = 0;
    FpsMeter fps_;
    int savedFps_ = 0;  ///< The setting "FPS": the average of the last demo.

    std::array<std::unique_ptr<CPelObject>, kPelObjectIdCount> objects_;
    std::array<std::optional<CPelFilter>, CPelFilter::kKindCount> filters_;
    std::unique_ptr<HudDigits> digits_;
    std::unique_ptr<yatSprite> loadingBitmap_;
};
