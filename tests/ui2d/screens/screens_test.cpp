#include <gmock/gmock.h>

#include "core/util/config_file.h"
#include "game/camera/pel_camera_mng.h"
#include "game/npc/npc_manager.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/net_frame.h"
#include "game/world/world_mng_client.h"
#include "game/world/world_mng_host.h"
#include "game/world/world_time_manager.h"
#include "support/content/installation.h"
#include "support/game/running_game.h"
#include "support/gfx/pictures.h"
#include "ui2d/screens/chat_window.h"
#include "ui2d/screens/pel_auto_demo_mng.h"
#include "ui2d/screens/pel_cmd_mng.h"
#include "ui2d/screens/pel_text.h"
#include "ui2d/screens/session_outcome.h"
#include "ui2d/screens/wseq_impl.h"
#include "ui2d/window/jor_window_manager.h"

namespace {

using enum PelObjectId;
namespace key = platform::key;

Screen State() {
    return gpPelInterface->GetState();
}

const PelSpriteSlot& SlotOf(PelObjectId id) {
    return *gpPelInterface->FindObject(id)->GetSlot();
}

bool IsShown(PelObjectId id) {
    return SlotOf(id).flags.shown;
}

class Screens : public testing::Test {
protected:
    void TearDown() override { EXPECT_THAT(game->FatalStops(), testing::IsEmpty()); }

    /// Frames are drawn only for `Look`.
    void Start(std::vector<std::string> words = {}) {
        game.emplace(installation.Path(), test::GameOptions{.words = std::move(words), .draw = false});
        game->RunFrames(3);
    }

    void Set(const char* name, const char* value) {
        ConfigFile(installation / "QX/config.ini", "ZYN DEMO").Write(name, value);
    }

    bool Reach(Screen screen, double seconds = 60) {
        return game->RunUntil([=] { return State() == screen; }, seconds);
    }

    bool WaitForPlay() {
        return Reach(Screen::Game) && game->RunUntil([] { return IsShown(TutorialText); });
    }

    bool Play() {
        Start();
        game->Tap(key::kDown);
        game->Tap(key::kEnter);
        return WaitForPlay();
    }

    void Look(std::string_view name) {
        game->Frame().drawFrames = true;
        game->RunFrames(3);
        test::KeepPicture(game->Picture(), name);
        game->Frame().drawFrames = false;
    }

    test::Installation installation;
    std::optional<test::RunningGame> game;
};

TEST_F(Screens, ThePointerHitsATitleButtonWithinItsScaledEdges) {
    Start();
    Look("title");
    const AgsRect authored = SlotOf(AutoDemoButton).Instance()->GetDrawnRect();
    game->Resize({1024, 768});
    Look("title_large");
    const AgsRect drawn = SlotOf(AutoDemoButton).Instance()->GetDrawnRect();
    ASSERT_NEAR(drawn.x + drawn.width, authored.x + authored.width, 2);

    const auto scaled = [](int units) { return static_cast<int>(units * 1.28f); };
    const int left = scaled(drawn.x), right = left + scaled(drawn.width), y = scaled(drawn.y + drawn.height / 2);
    for (const auto& [x, hits] : {std::pair{left, false}, {left + 1, true}, {right - 1, true}, {right, false}}) {
        game->MoveMouse({x, y});
        game->RunFrames();
        EXPECT_EQ(SlotOf(AutoDemoButton).animation, hits ? PelAnimation::MouseOver : PelAnimation::Normal) << x;
    }
    game->Click({right, y});
    EXPECT_EQ(State(), Screen::Title);
    game->Click({right - 1, y});
    EXPECT_EQ(State(), Screen::FadeOut);
    EXPECT_EQ(SlotOf(AutoDemoButton).animation, PelAnimation::Push);
    EXPECT_TRUE(Reach(Screen::AutoDemoEntry1));
}

TEST_F(Screens, TheIdleTitleButtonsPlayOnPastTheirLastFrameAndTheHoveredOneStartsItsOwnAgain) {
    Start();
    game->Tap(key::kUp);
    const PelSpriteSlot &hovered = SlotOf(StartButton), &idle = SlotOf(AutoDemoButton), &last = SlotOf(ExitButton);
    ASSERT_EQ(hovered.animation, PelAnimation::MouseOver);
    ASSERT_EQ(idle.animation, PelAnimation::Normal);
    const auto seconds = [](const PelSpriteSlot& slot) { return (slot.Instance()->GetLastFrame() + 2) / 60.0; };
    const double longest = std::max({seconds(hovered), seconds(idle), seconds(last)});

    // Only a drawn button's instance is set to its place in the animation.
    game->Frame().drawFrames = true;
    ASSERT_TRUE(game->RunUntil([&] { return idle.time >= 1 && last.time >= 1; }, longest + 1));
    const float end = idle.Instance()->GetLastFrame() + 1;
    bool hoverWrapped = false, idleWrapped = false;
    for (int frame = 0; frame < static_cast<int>(longest * 2 * 60); ++frame) {
        const float hoverBefore = hovered.time, idleBefore = idle.Instance()->GetTime();
        ASSERT_TRUE(game->RunFrames());
        ASSERT_LT(hovered.time, 1.0f);
        hoverWrapped = hoverWrapped || hovered.time < hoverBefore;
        const float idleNow = idle.Instance()->GetTime();
        ASSERT_LT(idleNow, end) << "the animation runs round through its frames";
        idleWrapped = idleWrapped || idleNow < idleBefore;
    }
    EXPECT_TRUE(hoverWrapped) << "the hover animation loops by its own time";
    EXPECT_TRUE(idleWrapped) << "the idle one moves on past its last frame to its first";
    EXPECT_GT(std::min(idle.time, last.time), 2.0f) << "their own time runs on";
    EXPECT_EQ(hovered.animation, PelAnimation::MouseOver);
    EXPECT_EQ(idle.animation, PelAnimation::Normal);
}

TEST_F(Screens, TheKeyboardWalksTheTitleAndExitsWithoutStartingTheNetwork) {
    Start();
    const std::pair<platform::KeyCode, PelObjectId> walk[] = {
        {key::kUp, StartButton},  {key::kUp, StartButton},    {key::kDown, AutoDemoButton}, {key::kDown, ExitButton},
        {key::kDown, ExitButton}, {key::kUp, AutoDemoButton}, {key::kDown, ExitButton}};
    for (const auto& [pressed, focused] : walk) {
        game->Tap(pressed);
        for (const PelObjectId id : {StartButton, AutoDemoButton, ExitButton}) {
            EXPECT_EQ(gpPelInterface->IsButtonFocused(id), id == focused);
        }
    }
    game->Tap(key::kEnter);
    EXPECT_FALSE(game->RunSeconds(3));
    EXPECT_FALSE(GetNetFrame()->ServersStarted());
}

TEST_F(Screens, AnIdleTitleRunsTheDemoAndReturnsByWayOfItsResult) {
    Start();
    game->RunSeconds(15);
    game->MoveMouse({1, 1});
    game->RunSeconds(19.5);
    ASSERT_EQ(State(), Screen::Title);
    ASSERT_TRUE(Reach(Screen::Loading, 4));
    ASSERT_TRUE(Reach(Screen::AutoDemo));
    ASSERT_TRUE(game->RunUntil([] { return GetWSeq()->GetNpcManager().Count() > 0; }, 10));
    EXPECT_TRUE(GetWSeq()->GetNpcManager().GetAt(0)->ScriptOn());
    game->RunSeconds(3);
    EXPECT_EQ(GetPelCameraMng()->GetMode(), CameraMode::Orbit);
    Look("demo");

    gpPelInterface->ResetToState20();
    EXPECT_NE(ReadConfigString("FPS"), std::nullopt);
    ASSERT_TRUE(Reach(Screen::AutoDemoResult));
    game->Tap(key::kSpace);
    game->RunSeconds(2);
    ASSERT_EQ(State(), Screen::AutoDemoResult) << "the first two seconds take no key";
    Look("demo_result");
    game->Tap(key::kSpace);
    EXPECT_EQ(State(), Screen::FadeOut);
    EXPECT_TRUE(Reach(Screen::Title, 3));
    EXPECT_FALSE(game->Frame().IsStageLoaded());
}

TEST_F(Screens, TheDemoEndsAfterThreeMinutesAndItsResultAfterTenSeconds) {
    Start();
    gpPelInterface->OnClick(0, 0, AutoDemoButton);
    ASSERT_TRUE(Reach(Screen::AutoDemo));
    ASSERT_TRUE(game->RunUntil([] { return GetWorldTimeManager() && GetWorldTimeManager()->GetTime() > 0.5; }));
    game->RunFrame(178);
    EXPECT_EQ(State(), Screen::AutoDemo);
    ASSERT_TRUE(Reach(Screen::AutoDemoResult, 4));
    game->RunSeconds(9.5);
    EXPECT_EQ(State(), Screen::AutoDemoResult);
    EXPECT_TRUE(Reach(Screen::Title, 3));
}

TEST_F(Screens, TheQuitConfirmationComesBackEachTimeAndLeadsToANewGame) {
    ASSERT_TRUE(Play());
    game->Tap(key::kTab);
    EXPECT_FALSE(GetWSeq()->IsChatInputActive()) << "there is no chat to be seen";

    for (int round = 0; round < 2; ++round) {
        game->Tap('Q');
        game->RunSeconds(2);
        EXPECT_TRUE(IsShown(CancelButton) && IsShown(QuitButton));
        game->Tap(key::kDown);
        Look("quit");
        game->Tap(key::kEnter);
        game->RunSeconds(2);
        EXPECT_EQ(State(), Screen::Game);
        EXPECT_FALSE(IsShown(CancelButton) || IsShown(QuitButton));
    }
    for (const platform::KeyCode pressed : {platform::KeyCode{'Q'}, key::kDown, key::kDown, key::kEnter})
        game->Tap(pressed);
    ASSERT_TRUE(Reach(Screen::Title, 3));

    game->Tap(key::kDown);
    game->Tap(key::kEnter);
    EXPECT_TRUE(WaitForPlay());
}

TEST_F(Screens, TheTutorialCyclesAndGivesWayToTheControlHelp) {
    ASSERT_TRUE(Play());
    const auto message = [] { return gpPelInterface->GetObjectText(TutorialText); };
    const PelSpriteSlot& line = SlotOf(TutorialText);

    ASSERT_TRUE(gpPelInterface->ShowTutorialMessageAt(9));
    const int width = 15 * 18;
    EXPECT_EQ(line.position, (platform::Point{800 - width, 550}));
    ASSERT_TRUE(game->RunUntil([&] { return !line.flags.moving; }));
    game->RunSeconds(2.8);
    Look("tutorial");
    EXPECT_EQ(line.position, (platform::Point{(800 - width) / 2, 550}));
    game->RunSeconds(0.4);
    EXPECT_LT(line.position.x, (800 - width) / 2);
    EXPECT_TRUE(game->RunUntil([&] { return message() == 0; }, 2));

    for (int round = 1; round <= 2; ++round) {
        game->ChooseMenuItem(kMenuControlHelp);
        game->RunSeconds(0.7);
        Look("control_help");
        EXPECT_TRUE(IsShown(ControlHelp) && !IsShown(TutorialText));
        game->ChooseMenuItem(kMenuControlHelp);
        game->RunSeconds(0.7);
        EXPECT_TRUE(!IsShown(ControlHelp) && IsShown(TutorialText));
        EXPECT_EQ(message(), round);
    }
}

/// Around the white pixels of the rows from `top` to `bottom`, where the tutorial's line is the only white thing.
platform::Rect WhiteBox(const gfx::Image& picture, int top, int bottom) {
    platform::Rect box{.left = picture.width, .top = bottom, .right = 0, .bottom = top};
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (!test::PixelIs(picture, x, y, 0xFFFFFF, 40)) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
    }
    return box;
}

TEST_F(Screens, TheTutorialLineTakesTheScreensScaleForItsPlaceButNotForItsSize) {
    ASSERT_TRUE(Play());
    const PelSpriteSlot& line = SlotOf(TutorialText);
    const auto settledLine = [&](float scaleY, std::string_view name) {
        EXPECT_TRUE(gpPelInterface->ShowTutorialMessageAt(2));
        EXPECT_TRUE(game->RunUntil([&] { return !line.flags.moving; }));
        game->RunSeconds(1);  // It has faded in fully, and stays for two seconds more.
        Look(name);
        const auto pixels = [&](int units) { return static_cast<int>(static_cast<float>(units) * scaleY); };
        return WhiteBox(game->Picture(), pixels(540), pixels(575));
    };
    const platform::Rect authored = settledLine(1, "tutorial_line");
    const platform::Point place = line.position;
    ASSERT_GT(authored.Width(), 400);
    ASSERT_EQ(place.y, 550);

    // Stretched more across than down, so that each factor shows apart.
    game->Resize({1600, 900});
    const platform::Rect drawn = settledLine(1.5f, "tutorial_line_wide");
    ASSERT_EQ(line.position, place);
    const platform::Point pen{place.x * 2, 550 * 3 / 2};
    EXPECT_EQ(drawn.left - pen.x, authored.left - place.x);
    EXPECT_EQ(drawn.top - pen.y, authored.top - place.y);
    // The scene behind differs, and a light pixel beside a glyph's edge can pass for white.
    EXPECT_NEAR(drawn.Width(), authored.Width(), 1);
    EXPECT_NEAR(drawn.Height(), authored.Height(), 1);
}

TEST_F(Screens, LosingTheCharacterEndsTheGameAfterTenSeconds) {
    ASSERT_TRUE(Play());
    game->RunSeconds(1.5);
    GetNetTagMng()->RemoveAndRelease({ID_KEY_DOLL, GetWorld()->DollNumber()});
    ASSERT_TRUE(Reach(Screen::GameOver, 3));
    EXPECT_TRUE(IsShown(GameOverPicture) && !IsShown(GamePicture) && !IsShown(TutorialText));
    Look("game_over");
    game->RunSeconds(9.5);
    EXPECT_EQ(State(), Screen::GameOver);
    EXPECT_TRUE(Reach(Screen::Title, 3));
}

TEST_F(Screens, AWinStaysForTenSecondsAndTheLastRoundsResultForTwenty) {
    const struct {
        Screen entry, screen;
        PelObjectId picture;
        double seconds;
        const char* name;
    } endings[] = {{Screen::WinEntry, Screen::Win, WinPicture, 10, "win"},
                   {Screen::ResultEntry, Screen::Result, ResultPicture, 20, "result"}};
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        ASSERT_TRUE(Play());
        game->RunSeconds(1.5);
        gpPelInterface->ChangeState(ending.entry);
        ASSERT_TRUE(Reach(ending.screen, 3));
        EXPECT_TRUE(IsShown(ending.picture) && !IsShown(GamePicture) && !IsShown(ReturnButton));
        Look(ending.name);
        game->RunSeconds(ending.seconds - 0.5);
        EXPECT_EQ(State(), ending.screen);
        EXPECT_TRUE(Reach(Screen::Title, 3));
    }
}

TEST(SessionOutcome, AGoneHostLetsTheScreenEndThenTheSessionsEndClosesAndElseTheMatchDecides) {
    using enum OutcomeVerdict;
    using enum MatchResult;
    const struct {
        SessionNews news;
        OutcomeVerdict verdict;
    } cases[] = {
        {{.hostClosed = true, .sessionEnded = true, .hostStopped = true, .ownResult = Running}, MayEnd},
        {{.sessionEnded = true, .ownResult = Won}, CloseNow},
        {{.hostStopped = true, .ownResult = LostAndOver}, CloseNow},
        {{.ownResult = Won}, MayEnd},
        {{.ownResult = LostAndOver}, MayEnd},
        {{.ownResult = LostOthersPlayOn}, Wait},
        {{.ownResult = Running}, Wait},
    };
    for (const auto& [news, verdict] : cases) {
        EXPECT_EQ(JudgeOutcome(news), verdict)
            << news.hostClosed << news.sessionEnded << news.hostStopped << ' ' << static_cast<int>(news.ownResult);
    }
}

TEST_F(Screens, ASpectatorFollowsThePlayersInTurnAndPassesOverMonsters) {
    ASSERT_TRUE(Play());
    game->RunSeconds(1.5);
    const ObjectKey own{ID_KEY_DOLL, GetWorld()->DollNumber()};
    const Vec3 start = GetNetTagMng()->Find(ID_KEY_DOLL, own.id)->record.currentParams.posA;
    const auto add = [&](float x, std::int32_t kind) {
        const auto lock = GetNetFrame()->HoldHostLock();
        const auto doll = GetNetFrame()->HostWorld()->CreateDoll(start + Vec3{x, -1, 0}, 0, false, kind);
        return doll && GetNetTagMng()->CreateTag(doll->key, &doll->params, false, kind);
    };
    ASSERT_TRUE(add(8, model_kind::kMonster) && add(-4, model_kind::kPlayer) && add(4, model_kind::kPlayer));
    const auto watchedSide = [&] {
        game->RunFrames(5);
        return GetPelCameraMng()->orbit.pivot.x - start.x;
    };
    EXPECT_NEAR(watchedSide(), 0, 1);

    GetNetTagMng()->RemoveAndRelease(own);
    for (const float x : {-4.0f, 4.0f, -4.0f}) {
        EXPECT_NEAR(watchedSide(), x, 1);
        game->Tap(key::kEnd);
    }
}

TEST_F(Screens, TheLoadingBarFollowsTheLoad) {
    Start();
    game->Tap(key::kDown);
    game->Tap(key::kEnter);
    ASSERT_TRUE(game->RunUntil([&] { return game->Frame().GetLoadProgress() >= 50; }));
    const int progress = game->Frame().GetLoadProgress();
    game->RunFrames();
    EXPECT_FLOAT_EQ(SlotOf(LoadingBar).time, static_cast<float>(progress) / 100);
}

TEST_F(Screens, ARecordedScriptDrivesThePlayersCharacter) {
    ASSERT_TRUE(Play());
    game->RunSeconds(1);
    const auto place = [] {
        return GetNetTagMng()->Find(ID_KEY_DOLL, GetWorld()->DollNumber())->record.currentParams.posA;
    };
    const Vec3 recorded = place();
    gPelAutoDemoMng.Clear();
    gPelAutoDemoMng.InsertRecord(NpcRecordKind::MovePoint);
    gPelAutoDemoMng.InsertRecord(NpcRecordKind::EndPoint);
    EXPECT_EQ(gPelAutoDemoMng.GetRecord(0)->point, (Vec3{recorded.x, -recorded.y, recorded.z}));

    game->Tap(key::kUp, 150);
    ASSERT_GT(Length(place() - recorded), 1.5f);
    const int others = GetWSeq()->GetNpcManager().Count();
    gPelAutoDemoMng.Play();
    ASSERT_TRUE(game->RunUntil([=] { return GetWSeq()->GetNpcManager().Count() == others; }, 20));
    EXPECT_LT(Length(place() - recorded), 1.0f);
    gPelAutoDemoMng.InsertRecord(NpcRecordKind::Catch);  // Its NPC has left.
}

TEST_F(Screens, RecordsInsertedWhileTheScriptPlaysKeepItsPlaceAndArePlayedToo) {
    ASSERT_TRUE(Play());
    game->RunSeconds(1);
    gPelAutoDemoMng.Clear();
    gPelAutoDemoMng.InsertRecord(NpcRecordKind::MovePoint);
    gPelAutoDemoMng.Play();
    PerceptionAI::NpcManager& npcs = GetWSeq()->GetNpcManager();
    const CPelAIObj& npc = *npcs.GetAt(npcs.Count() - 1);

    gPelAutoDemoMng.InsertRecord(NpcRecordKind::Camera);
    EXPECT_EQ(npc.RecordIndex(), 2) << "a camera record brings a move point";
    gPelAutoDemoMng.SetInsertAfter(true);
    gPelAutoDemoMng.InsertRecord(NpcRecordKind::EndPoint);
    gPelAutoDemoMng.SetInsertAfter(false);
    EXPECT_EQ(npc.RecordIndex(), 2);

    // Only the new end point lets the NPC go.
    const int playing = npcs.Count();
    EXPECT_TRUE(game->RunUntil([&] { return npcs.Count() < playing; }, 20));
}

TEST_F(Screens, EveryOptionIsStoredAtOnceAndInForceAfterARestart) {
    const struct {
        int id;
        const char* key;
        bool toggled;
    } options[] = {{kMenuShadow, "SHADOW", false},
                   {kMenuSound, "SOUND", false},
                   {kMenuTutorial, "MESSAGE", false},
                   {kMenuReverseCamera, "CAMERA", true},
                   {kMenuCameraBehind, "BACK_CAMERA", true}};
    Start();
    game->ChooseMenuItem(kMenuControlHelp);
    for (const auto& option : options) {
        game->ChooseMenuItem(option.id);
        EXPECT_EQ(ReadConfigString(option.key), option.toggled ? "1" : "0") << option.key;
    }

    ASSERT_TRUE(Play());
    for (const auto& option : options)
        EXPECT_EQ(game->Window().MenuState(option.id).checked, option.toggled) << option.key;
    EXPECT_FALSE(game->Frame().postProcess.on.shadows || gpPelInterface->IsTutorialOn() ||
                 gpPelInterface->IsControlHelpOn());
    EXPECT_TRUE(gReverseCamera && game->Frame().reverseCamera);
    EXPECT_EQ(GetPelCameraMng()->GetWqCamera()->GetMode(), wqCamera::Mode::Behind);
    EXPECT_TRUE(game->Window().MenuState(kMenuAutoDemoTool).removed);
}

TEST_F(Screens, LightingSettingsAreReadWithinTheirRanges) {
    for (const auto& [name, value] : {std::pair{"TOTAL_AMBIENT", "42.5"},
                                      {"D_POSITION[1]", "-2"},
                                      {"DROP_TYPE", "2"},
                                      {"RANGE_TYPE", "1"},
                                      {"QUALITY", "2x"}}) {
        Set(name, value);
    }
    Start();
    const ShadowParams& shadow = game->Frame().lighting.shadow;
    EXPECT_EQ(shadow.regionSize, 42.5f);
    EXPECT_EQ(shadow.lightVector, (Vec3{0.25f, -2, 0.5f}));
    EXPECT_EQ(shadow.dropType, ShadowDropType::Directional);
    EXPECT_EQ(shadow.rangeType, ShadowRangeType::AheadOfCamera);
    EXPECT_EQ(gpPelInterface->GetQuality(), QualityLevel::High);
}

ChatWindow Chat() {
    return ChatWindow(*GetWSeq()->GetWindowManager()->GetWindow(CWSeqImpl::kChatWindowId));
}

TEST_F(Screens, ANetworkedGameHasNoTitleAndAChatThatTakesTheKeys) {
    Start({"cs", "lb", "rs", "lid", "7", "lgcnt", "1"});
    ASSERT_TRUE(WaitForPlay());
    ASSERT_TRUE(game->RunUntil([] { return GetPelCameraMng()->GetMode() == CameraMode::Follow; }, 600));
    EXPECT_TRUE(game->Window().MenuState(kMenuTutorial).grayed);
    EXPECT_FALSE(gpPelInterface->IsTutorialOn() || IsShown(ReturnButton));

    game->Tap(key::kTab);
    ASSERT_TRUE(GetWSeq()->IsChatInputActive());
    for (const platform::KeyCode pressed : {'Q', 'W', 'E', '\r'}) game->Tap(pressed);
    EXPECT_TRUE(game->RunUntil([] { return Chat().Log().find(u"qwe") != std::u16string_view::npos; }, 600));
    game->RunSeconds(1);
    Look("chat");

    game->Click({600, 200});
    EXPECT_FALSE(GetWSeq()->IsChatInputActive());
    game->Click({80, 450});
    EXPECT_TRUE(GetWSeq()->IsChatInputActive());
    game->Tap(key::kTab);
    EXPECT_FALSE(GetWSeq()->IsChatInputActive());
}

TEST_F(Screens, AChatLogResizedWiderStillShowsItsLastLines) {
    Start({"cs", "lb", "rs", "lid", "7", "lgcnt", "1"});
    ASSERT_TRUE(WaitForPlay());
    CJorWindow& window = *GetWSeq()->GetWindowManager()->GetWindow(CWSeqImpl::kChatWindowId);
    ASSERT_TRUE(game->RunUntil([&] { return window.IsOpened(); }, 600));
    CJorWindow::Part* log = window.GetPart(PartKind::View, 1);
    for (int i = 0; i < 30; ++i) Chat().AppendToLog(std::u16string(40, u'あ'));
    game->RunFrames();
    const int narrowStart = CJorWindow::GetStartLine(log);
    const int lines = CJorWindow::CountPartTextLines(*log);

    const JorPoint handle = window.GetScreenRect(*window.GetPart(PartKind::Component, 1)).Centre();
    game->MoveMouse({handle.x, handle.y});
    game->RunFrames();
    game->SetButton(platform::MouseButton::Left, true);
    game->RunFrames();
    game->MoveMouse({handle.x + 400, handle.y});
    game->RunFrames();
    game->SetButton(platform::MouseButton::Left, false);
    game->RunFrames(2);
    ASSERT_EQ(window.GetFrame()->rect.width, 600);
    const int wideLines = CJorWindow::CountPartTextLines(*log);
    ASSERT_LT(wideLines, narrowStart) << "of " << lines << " lines, the first shown lies past the wider log's end";

    const int wideStart = CJorWindow::GetStartLine(log);
    CJorWindow::ScrollTextToEnd(log);
    EXPECT_EQ(wideStart, CJorWindow::GetStartLine(log)) << "the last line at the bottom, of " << wideLines;
    EXPECT_GT(wideStart, 0);
}

TEST_F(Screens, ALongChatLogLosesItsOldestLinesOrElseItsOldestCharacters) {
    Start();
    const std::u16string line(99, u'a');
    for (int i = 0; i < 400; ++i) Chat().AppendToLog(line);
    EXPECT_THAT(Chat().Log().size(), testing::AllOf(testing::Gt(34100u), testing::Le(35100u)));
    EXPECT_TRUE(Chat().Log().starts_with(line + u"\n"));

    Chat().AppendToLog(std::u16string(40000, u'b'));
    Chat().AppendToLog(u"end");
    EXPECT_TRUE(Chat().Log() == std::u16string(ChatWindow::kLongestLog - 1, u'b') + u"\nend\n");
}

}  // namespace
