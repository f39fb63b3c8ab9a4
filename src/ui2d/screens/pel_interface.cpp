#include "ui2d/screens/pel_interface.h"

#include "core/app/zyn_kr_frame.h"
#include "game/camera/pel_camera_mng.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/net_frame.h"
#include "platform/os/clock.h"
#include "ui2d/screens/hud_digits.h"
#include "ui2d/screens/pel_auto_demo_mng.h"
#include "ui2d/screens/pel_button.h"
#include "ui2d/screens/pel_text.h"

CPelInterface::CPelInterface() = default;

CPelInterface::~CPelInterface() {
    CPelInterface::OnEndStage();
}

platform::Window* CPelInterface::MainWindow() {
    return GetKrFrame() ? GetKrFrame()->GetWindow() : nullptr;
}

void CPelInterface::Init() {
    for (int kind = 0; kind < CPelFilter::kKindCount; ++kind) {
        filters_[static_cast<std::size_t>(kind)].emplace(CPelFilter::Kind{kind});
    }

    // Sprites are drawn in the order of their creation, and the title lies behind its buttons.
    CreateObject(PelObjectId::TitlePicture);
    for (int number = 1; number < kPelObjectIdCount; ++number) {
        if (PelObjectId{number} != PelObjectId::TitlePicture) CreateObject(PelObjectId{number});
    }
    digits_ = std::make_unique<HudDigits>();
    initialised_ = true;

    Filter(CPelFilter::Kind::Back).Cover(false);
    if (IsSinglePlayerRun()) {
        ChangeState(Screen::TitleEntry1);
    } else {
        FadeOutTo(Screen::GameEntry1);
    }
}

void CPelInterface::OnEndStage() {
    gPelSpriteMng.ReleaseAll();
    initialised_ = false;
    state_ = nextState_ = Screen::None;
    worldTimeAtEntry_.reset();
    digits_.reset();
    loadingBitmap_.reset();
    objects_ = {};
    for (std::optional<CPelFilter>& filter : filters_) filter.reset();
}

void CPelInterface::CreateObject(PelObjectId id) {
    std::unique_ptr<CPelObject>& object = objects_[static_cast<std::size_t>(id)];
    if (IsButton(id)) {
        object = std::make_unique<CPelButton>();
    } else if (id == PelObjectId::TutorialText) {
        object = std::make_unique<CPelText>();
    } else {
        object = std::make_unique<CPelObject>();
    }
    object->Load(id);
}

CPelObject* CPelInterface::FindObject(PelObjectId id) const {
    const auto index = static_cast<std::size_t>(id);
    return index < objects_.size() ? objects_[index].get() : nullptr;
}

void CPelInterface::ShowObject(PelObjectId id) {
    CPelObject* object = FindObject(id);
    if (object && id != PelObjectId::TutorialText) object->Show();
}

void CPelInterface::HideObject(PelObjectId id) {
    CPelObject* object = FindObject(id);
    if (!object || id == PelObjectId::TutorialText) return;
    if (id == PelObjectId::LoadingBar) {
        object->HideNow();
    } else {
        object->Hide();
    }
}

CPelFilter& CPelInterface::Filter(CPelFilter::Kind kind) {
    std::optional<CPelFilter>& filter = filters_[static_cast<std::size_t>(kind)];
    return filter ? *filter : filter.emplace(kind);
}

void CPelInterface::CoverWithLoadingPicture(bool fade) {
    Filter(CPelFilter::Kind::LoadingPicture).Cover(fade);
}

void CPelInterface::DrawLoadingBitmap() {
    constexpr yatTexelRect kPicture{0, 0, 800, 600};
    if (!loadingBitmap_) loadingBitmap_ = _yatMakeSprite("../data/media/texture/loading01.bmp", 1, kYatFrontLayer);
    yatDrawTextureSpriteRect(loadingBitmap_.get(), {0, 0}, kPicture, {1, 1, 1, 1}, kPicture.width, kPicture.height);
}

void CPelInterface::DrawTwoDigits(int value) {
    if (digits_) digits_->DrawTwoDigits(value);
}

void CPelInterface::ResyncSprites() {
    gPelSpriteMng.ResyncAnimations();
}

void CPelInterface::Update(float dt) {
    if (!initialised_) Init();

    gPelSpriteMng.Update(dt);
    for (std::optional<CPelFilter>& filter : filters_) filter->Update(dt);
    if (state_ == Screen::AutoDemo && !worldTimeAtEntry_) WatchAutoDemo();
    DrawDigits();
}

void CPelInterface::WatchAutoDemo() {
    if (const zframe::ZynKrFrame* frame = GetZynKrFrame()) {
        fps_.MeasureFps(platform::TickMilliseconds(), static_cast<int>(frame->GetDrawRate()));
    }
    SwitchCamera(CameraMode::Orbit);
}

void CPelInterface::SwitchCamera(CameraMode mode) {
    PelCameraMng* camera = GetPelCameraMng();
    if (camera && camera->GetMode() != mode) camera->SetMode(mode);
}

void CPelInterface::DrawDigits() {
    using enum PelObjectId;
    const bool playing = !worldTimeAtEntry_;
    if (state_ == Screen::Game && playing) {
        if (const NetTagMng* tags = FindNetTagMng()) {
            const CNetFrame* net = FindNetFrame();
            const bool hostRules = net != nullptr && net->HasHostWorld();
            digits_->DrawRestDigit(*FindObject(GamePicture), tags->CountStandingMonoliths(hostRules));
        }
        digits_->DrawTimeDigits(*FindObject(GamePicture), DigitSize::S, elapsed_);
    } else if (state_ == Screen::AutoDemo && playing) {
        digits_->DrawFpsDigits(*FindObject(AutoDemoPicture), DigitSize::S, fps_.Shown(), fps_.Previous());
    } else if (state_ == Screen::Result) {
        digits_->DrawTimeDigits(*FindObject(ResultPicture), DigitSize::L, elapsed_);
    } else if (state_ == Screen::AutoDemoResult) {
        digits_->DrawTimeDigits(*FindObject(AutoDemoResultPicture), DigitSize::L, elapsed_);
        digits_->DrawFpsDigits(*FindObject(AutoDemoResultPicture), DigitSize::L, fps_.Average(), savedFps_);
    }
    digits_->DrawQueued();
}

std::optional<Vec3> CPelInterface::GetAutoDemoStart() {
    if (!IsAutoDemoUnderWay()) return std::nullopt;
    gPelAutoDemoMng.Load("../data/media/autodemo.npc");
    return gPelAutoDemoMng.PrepareStart();
}

void CPelInterface::RunAutoDemo(ObjectKey character) {
    if (IsAutoDemoUnderWay()) gPelAutoDemoMng.PlayOnNpc(character);
}
