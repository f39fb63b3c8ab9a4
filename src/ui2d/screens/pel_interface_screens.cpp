// The state machine of the program's screens.

#include <algorithm>
#include <string>

#include "core/app/kr_frame.h"
#include "core/util/config_file.h"
#include "core/util/format.h"
#include "game/camera/camera_mng.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/host_world_seq.h"
#include "game/world/net_frame.h"
#include "game/world/world_mng_client.h"
#include "game/world/world_mng_host.h"
#include "game/world/world_time_manager.h"
#include "platform/os/clock.h"
#include "ui2d/screens/hud_digits.h"
#include "ui2d/screens/pel_interface.h"
#include "ui2d/screens/session_outcome.h"

namespace {

using Cover = CPelFilter::Kind;

constexpr float kTitleIdleSeconds = 20.0f;
constexpr float kResultSeconds = 10.0f;
constexpr float kSinglePlayerResultSeconds = 20.0f;
constexpr std::uint32_t kAutoDemoMilliseconds = 180'000;

constexpr std::string_view kFpsKey = "FPS";

/// The screen that an entry state builds up; any other state stands for itself.
Screen Destination(Screen state) {
    switch (state) {
        case Screen::TitleEntry1:
        case Screen::TitleEntry2: return Screen::Title;
        case Screen::GameEntry1:
        case Screen::GameEntry2: return Screen::Game;
        case Screen::AutoDemoEntry1:
        case Screen::AutoDemoEntry2: return Screen::AutoDemo;
        case Screen::ResultEntry: return Screen::Result;
        case Screen::WinEntry: return Screen::Win;
        case Screen::AutoDemoResultEntry: return Screen::AutoDemoResult;
        case Screen::GameOverEntry: return Screen::GameOver;
        default: return state;
    }
}

bool IsInGame(Screen state) {
    return state == Screen::Game || state == Screen::QuitConfirmation;
}

bool HoldsGame(Screen state) {
    return state == Screen::Title || (state >= Screen::QuitConfirmation && state != Screen::LoadingCover);
}

bool IsStageLoading() {
    return GetKrFrame() && GetKrFrame()->IsLoading();
}

/// What follows the stage.
Screen Afterwards() {
    return IsSinglePlayerRun() ? Screen::EndOfStage : Screen::Close;
}

bool IsHostStopped() {
    CNetFrame& net = *GetNetFrame();
    const auto lock = net.HoldHostLock();
    return net.HasHostWorld() && net.HostWorld()->LogoutRequested();
}

bool IsLogoutRequested(const CWorldMngClient& world) {
    return world.LogoutRequested() || IsHostStopped();
}

MatchResult OwnMatchResult(const CWorldMngClient& world) {
    const NetTagMng* tags = FindNetTagMng();
    return tags ? tags->GetMatchResult(tags->Find(ID_KEY_DOLL, world.DollNumber())) : MatchResult::Running;
}

SessionNews ReadSessionNews(const CWorldMngClient& world) {
    return {.hostClosed = world.RejoinRequested(),
            .sessionEnded = world.LogoutRequested(),
            .hostStopped = IsHostStopped(),
            .ownResult = OwnMatchResult(world)};
}

bool IsRoundLimitReached() {
    const auto lock = GetNetFrame()->HoldHostLock();
    const CHostWorldSeq* rules = GetHostWorldSeq();
    return rules && rules->RoundLimit() != CHostWorldSeq::kNoRoundLimit && rules->Round() >= rules->RoundLimit();
}

}  // namespace

void CPelInterface::ChangeState(Screen state) {
    if (!initialised_ || state == state_ || Destination(state) == state_) return;
    LeaveFor(state);

    const bool lasts = state > Screen::None && state <= Screen::EndOfStage && state != Screen::Close;
    state_ = lasts ? state : Screen::None;
    nextState_ = Enter(state);
}

void CPelInterface::FadeOutTo(Screen next) {
    ChangeState(Screen::FadeOut);
    nextState_ = next;
}

void CPelInterface::LeaveStageFor(Screen next) {
    FadeOutTo(next);
    Filter(Cover::Back).Cover(true);
}

void CPelInterface::ResetToState20() {
    HideObject(PelObjectId::AutoDemoPicture);
    HideObject(PelObjectId::ReturnButton);
    ChangeState(Screen::AutoDemoResultEntry);
}

void CPelInterface::LeaveFor(Screen state) {
    if (IsInGame(state_) && !IsInGame(state)) OnGameLeft();
    if (state_ == Screen::AutoDemo) {
        savedFps_ = fps_.Average();
        WriteConfigString(kFpsKey, std::to_string(savedFps_));
    }
}

Screen CPelInterface::Enter(Screen state) {
    using enum PelObjectId;
    constexpr std::array kTitleButtons = {StartButton, AutoDemoButton, ExitButton};

    switch (state) {
        case Screen::TitleEntry1: return Screen::TitleEntry2;
        case Screen::TitleEntry2:
            UpdateShadowMenu();
            Filter(Cover::Back).Cover(false);
            Filter(Cover::LoadingPicture).Uncover(false);
            ShowObject(TitlePicture);
            for (const PelObjectId button : kTitleButtons) ShowObject(button);
            return Screen::Title;
        case Screen::Title:
            screenTime_ = 0;
            for (const PelObjectId button : kTitleButtons) AddButton(button);
            break;

        case Screen::GameEntry1:
        case Screen::AutoDemoEntry1:
            CoverWithLoadingPicture(true);
            gAutoDemoRunning = state == Screen::AutoDemoEntry1;
            return gAutoDemoRunning ? Screen::AutoDemoEntry2 : Screen::GameEntry2;
        case Screen::Loading:
            if (KrFrame* frame = GetKrFrame()) frame->StartLoad(true);
            ShowObject(LoadingBar);
            return nextState_;
        case Screen::LoadingCover: CoverWithLoadingPicture(true); break;

        case Screen::GameEntry2:
            Filter(Cover::Front).Cover(false);
            ShowObject(GamePicture);
            if (IsSinglePlayerRun()) ShowObject(ReturnButton);
            return Screen::Game;
        case Screen::Game:
            EnterPlay();
            ApplyBackCamera();
            break;
        case Screen::QuitConfirmation:
            for (const PelObjectId button : {CancelButton, QuitButton}) {
                ShowObject(button);
                AddButton(button);
            }
            break;

        case Screen::AutoDemoEntry2:
            ShowObject(AutoDemoPicture);
            ShowObject(ReturnButton);
            return Screen::AutoDemo;
        case Screen::AutoDemo: EnterPlay(); break;

        case Screen::ResultEntry: ShowOutcome(ResultPicture); return Screen::Result;
        case Screen::WinEntry: ShowOutcome(WinPicture); return Screen::Win;
        case Screen::GameOverEntry: ShowOutcome(GameOverPicture); return Screen::GameOver;
        case Screen::AutoDemoResultEntry: ShowObject(AutoDemoResultPicture); return Screen::AutoDemoResult;
        case Screen::Result:
        case Screen::Win:
        case Screen::AutoDemoResult:
        case Screen::GameOver:
            digits_->ForgetMarkers();
            screenTime_ = 0;
            break;

        case Screen::FadeOut: EnterFadeOut(); break;
        case Screen::Close:
            closing_ = true;
            if (platform::Window* window = MainWindow()) window->PostClose();
            break;
        default: break;
    }
    return Screen::None;
}

double CPelInterface::GetWorldTime() {
    const WorldTimeManager* time = GetWorldTimeManager();
    return time ? time->GetTime() : 0.0;
}

void CPelInterface::EnterPlay() {
    worldTimeAtEntry_ = GetWorldTime();
    playStart_ = platform::TickMilliseconds();
    elapsed_ = 0;
    digits_->ForgetMarkers();
}

void CPelInterface::EnterFadeOut() {
    for (int number = 1; number < kPelObjectIdCount; ++number) HideObject(PelObjectId{number});
    Filter(Cover::LoadingPicture).Uncover(true);
    ClearButtons();
}

void CPelInterface::ShowOutcome(PelObjectId picture) {
    HideObject(PelObjectId::GamePicture);
    HideObject(PelObjectId::ReturnButton);
    ShowObject(picture);
}

bool CPelInterface::Step(float dt) {
    switch (state_) {
        case Screen::Title: StepTitle(dt); break;
        case Screen::Result:
            StepResult(dt, IsSinglePlayerRun() ? kSinglePlayerResultSeconds : kResultSeconds);
            // Restarted in every frame, this fade gets under way only when the screen is left.
            Filter(Cover::Back).Cover(true);
            break;
        case Screen::AutoDemoResult: StepResult(dt, kResultSeconds); break;
        case Screen::Win:
        case Screen::GameOver: StepOutcome(dt); break;
        case Screen::Loading:
            if (!IsStageLoading()) EnableWindowControls();
            break;
        case Screen::EndOfStage: EndStage(); break;
        default: break;
    }
    if (state_ >= Screen::FadeOut && state_ <= Screen::Loading && !IsTransitionHeld()) AdvanceState();
    return closing_ || HoldsGame(state_);
}

void CPelInterface::StepTitle(float dt) {
    if (!IsSinglePlayerRun()) return;
    screenTime_ += dt;
    if (screenTime_ <= kTitleIdleSeconds) return;
    screenTime_ = 0;
    FadeOutTo(Screen::AutoDemoEntry1);
    PressButton(PelObjectId::AutoDemoButton);
}

void CPelInterface::StepResult(float dt, float limit) {
    screenTime_ += dt;
    if (screenTime_ > limit) LeaveStageFor(Afterwards());
}

void CPelInterface::StepOutcome(float dt) {
    const CWorldMngClient* world = FindClientWorld();
    if (!IsSinglePlayerRun() && world) {
        switch (JudgeOutcome(ReadSessionNews(*world))) {
            case OutcomeVerdict::CloseNow: return ChangeState(Screen::Close);
            case OutcomeVerdict::Wait:
                // Whoever is out watches the others until the match is decided.
                screenTime_ = 0;
                return;
            case OutcomeVerdict::MayEnd: break;
        }
    }
    StepResult(dt, kResultSeconds);
}

void CPelInterface::EndStage() {
    KrFrame* frame = GetKrFrame();
    if (!frame) return;
    state_ = nextState_ = Screen::None;
    SwitchCamera(CameraMode::Follow);
    frame->RequestEndStage();
}

bool CPelInterface::IsTransitionHeld() const {
    if (std::ranges::any_of(filters_, [](const auto& filter) { return filter->IsFading(); })) return true;
    if (state_ == Screen::Loading) return IsStageLoading();

    return std::ranges::any_of(objects_, [](const std::unique_ptr<CPelObject>& object) {
        const PelSpriteSlot* slot = object ? object->GetSlot() : nullptr;
        if (!slot || !slot->sprite) return false;
        return slot->flags.fadingOut || (slot->flags.fadingIn && slot->picture != PelObjectId::TitlePicture);
    });
}

void CPelInterface::AdvanceState() {
    switch (state_) {
        case Screen::FadeOut:
            if (IsEntryScreen(nextState_) || nextState_ == Screen::Close || nextState_ == Screen::EndOfStage) {
                ChangeState(nextState_);
            }
            break;
        case Screen::GameEntry1:
        case Screen::AutoDemoEntry1: ChangeState(Screen::Loading); break;
        case Screen::Loading: FadeOutTo(nextState_); break;
        case Screen::LoadingCover: break;
        default: ChangeState(nextState_); break;
    }
}

void CPelInterface::WorldStep(float /*dt*/, double worldTime) {
    if (worldTimeAtEntry_) {
        if (worldTime != *worldTimeAtEntry_) OnWorldClockStarted();
    } else if (state_ == Screen::Game) {
        FollowGame();
    } else if (state_ == Screen::AutoDemo) {
        elapsed_ = platform::TickMilliseconds() - playStart_;
        if (elapsed_ > kAutoDemoMilliseconds) ResetToState20();
    }
}

void CPelInterface::FollowGame() {
    const CWorldMngClient* world = FindClientWorld();
    if (!world) return;
    if (world->RejoinRequested()) return ChangeState(Screen::GameOverEntry);
    if (IsLogoutRequested(*world)) return ChangeState(Screen::Close);

    if (const MatchResult result = OwnMatchResult(*world); result != MatchResult::Running)
        ChangeState(result == MatchResult::Won ? Screen::WinEntry : Screen::GameOverEntry);
    // The last round's result takes the place of a win or game-over decided in the same step.
    if (IsRoundLimitReached()) ChangeState(Screen::ResultEntry);
    elapsed_ = platform::TickMilliseconds() - playStart_;
}

void CPelInterface::OnWorldClockStarted() {
    worldTimeAtEntry_.reset();
    playStart_ = platform::TickMilliseconds();
    if (state_ == Screen::Game) {
        OnGameStarted();
        Filter(Cover::Back).Uncover(true);
        Filter(Cover::Front).Uncover(true);
    } else if (state_ == Screen::AutoDemo) {
        Filter(Cover::Back).Uncover(true);
        fps_.Start(playStart_);
        if (savedFps_ == 0) savedFps_ = LeadingInt(ReadConfigString(kFpsKey).value_or(""));
    }
}
