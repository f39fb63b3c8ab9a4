#include "ui2d/screens/pel_sprite_mng.h"

#include <algorithm>

#include "core/app/kr_frame.h"
#include "platform/text/encoding.h"
#include "ui2d/draw/ags_sprite.h"
#include "ui2d/screens/pel_cmd_mng.h"
#include "ui2d/screens/pel_text.h"
#include "ui2d/screens/screen_points.h"
#include "ui2d/text/debug_text.h"

namespace {

using Slot = PelSpriteSlot;

constexpr float kLongestStep = 0.2f;
constexpr float kUnitsPerSecond = 200.0f;  ///< Of a move and of a fade's alpha, beyond the least step of each.
constexpr float kAnimationFramesPerSecond = 60.0f;

/// What the name of each animation contains, by its number.
constexpr std::array<std::string_view, 6> kKeywords = {"OPEN", "NOMAL", "CLOSE", "PUSH", "MOVER", "NOT FOCUS"};

std::optional<std::string_view> AnimationName(const Slot& slot) {
    const AgsAnimation* animation = slot.Instance() ? slot.Instance()->GetAnimation() : nullptr;
    if (!animation || !animation->name) return std::nullopt;
    return *animation->name;
}

bool IsPlaying(const Slot& slot, PelAnimation animation) {
    return AnimationName(slot).value_or("").find(kKeywords[static_cast<std::size_t>(animation)]) != std::string::npos;
}

bool IsLeaving(const Slot& slot) {
    return IsPlaying(slot, PelAnimation::Close) || IsPlaying(slot, PelAnimation::Push);
}

PelAnimation RecogniseAnimation(const Slot& slot) {
    using enum PelAnimation;
    static const std::string otherOpeningName = platform::Utf8ToCp932("コンポ 1");
    if (AnimationName(slot).value_or("").find(otherOpeningName) != std::string::npos) return Open;
    for (const PelAnimation animation : {Open, Close, Push, MouseOver, NotFocus}) {
        if (IsPlaying(slot, animation)) return animation;
    }
    return Normal;
}

void Play(Slot& slot, PelAnimation animation) {
    if (slot.sprite) slot.sprite = yatSwitchAgsAnimation(std::move(slot.sprite), static_cast<int>(animation));
    slot.animation = animation;
    slot.time = 0;
}

/// By the animation's name, or by its number where the file has no such animation.
bool IsIn(const Slot& slot, PelAnimation animation) {
    return AnimationName(slot) ? IsPlaying(slot, animation) : slot.animation == animation;
}

/// True when it was not playing yet.
bool KeepPlaying(Slot& slot, PelAnimation animation) {
    const bool playing = IsIn(slot, animation);
    if (!playing) Play(slot, animation);
    return !playing;
}

void HideAtOnce(Slot& slot) {
    slot.flags = {};
    slot.position = slot.target = {};
    slot.alpha = Slot::kOpaque;
}

void StepMove(Slot& slot, int step) {
    slot.position.x += std::clamp(slot.target.x - slot.position.x, -step, step);
    slot.position.y += std::clamp(slot.target.y - slot.position.y, -step, step);
    if (slot.position != slot.target) return;
    slot.flags.moving = false;
    slot.flags.shown = true;
}

void StepFadeIn(Slot& slot, int step) {
    slot.alpha = std::min(slot.alpha + step, Slot::kOpaque);
    if (slot.alpha < Slot::kOpaque) return;
    slot.flags.fadingIn = false;
    slot.flags.shown = true;
}

void StepFadeOut(Slot& slot, int step) {
    slot.alpha -= step;
    if (slot.alpha > 0) return;
    HideAtOnce(slot);
    slot.flags.shown = IsLeaving(slot);  // The animation hides it when it ends.
}

void AdvanceTime(Slot& slot, float dt) {
    const float frameCount = slot.Instance() ? slot.Instance()->GetLastFrame() + 1.0f : 0.0f;
    slot.time += kAnimationFramesPerSecond * dt / (frameCount + 1.0f);
}

/// False when the slot is neither opening nor leaving.
bool StepOpeningOrLeaving(Slot& slot) {
    const bool finished = slot.time >= 1.0f;
    if (IsPlaying(slot, PelAnimation::Open)) {
        slot.flags.fadingIn = true;
        if (finished) {
            Play(slot, PelAnimation::Normal);
            slot.flags = {.shown = true};
        }
        return true;
    }
    if (!IsLeaving(slot)) return slot.flags.fadingOut;
    slot.flags.fadingOut = true;
    if (finished) HideAtOnce(slot);
    return true;
}

void Loop(Slot& slot) {
    if (slot.time >= 1.0f) slot.time = 0;
}

void FollowFocus(Slot& slot, CPelCmdMng& screens) {
    if (screens.IsButtonFocused(slot.picture)) {
        if (KeepPlaying(slot, PelAnimation::MouseOver)) screens.PlaySound(PelSound::Hover);
    } else {
        KeepPlaying(slot, screens.IsButtonLocked(slot.picture) ? PelAnimation::NotFocus : PelAnimation::Normal);
    }
}

void Animate(Slot& slot, float dt) {
    if (slot.picture == PelObjectId::LoadingBar) {
        if (const KrFrame* frame = GetKrFrame()) slot.time = static_cast<float>(frame->GetLoadProgress()) * 0.01f;
        return;
    }
    AdvanceTime(slot, dt);
    if (StepOpeningOrLeaving(slot)) return;
    if (!IsButton(slot.picture)) return Loop(slot);
    if (gpPelInterface) FollowFocus(slot, *gpPelInterface);
    // The hover starts its own time again; at rest or out of reach the time runs on past 1, and the instance, which
    // loops, goes round its frames.
    if (IsIn(slot, PelAnimation::MouseOver)) Loop(slot);
}

/// The line stands where the screen's scale puts its place, at the text's own size.
void DrawTutorialText(const Slot& slot) {
    if (!gpPelInterface || !gpPelInterface->IsTutorialOn()) return;
    const auto [x, y] = VirtualToClientPixels(slot.position);
    const std::string& message = TutorialMessage(gpPelInterface->GetObjectText(slot.owner));
    DrawTextDebugF(x, y, {255, 255, 255, slot.alpha}, "%s", message.c_str());
}

}  // namespace

int CPelSpriteMng::Create(std::optional<std::string_view> agsName, PelObjectId picture) {
    const auto slot = std::ranges::find(slots_, Slot::Kind::Free, &Slot::kind);
    if (slot == slots_.end()) return kNoSlot;

    *slot = {.kind = agsName ? Slot::Kind::Ags : Slot::Kind::NoSprite, .picture = picture};
    if (agsName) {
        slot->sprite = yatMakeAgsSprite(*agsName, 1, kYatPictureLayer);
        Play(*slot, PelAnimation::Normal);
    }
    return static_cast<int>(slot - slots_.begin());
}

void CPelSpriteMng::SetAnimation(int slot, PelAnimation animation) {
    Play(GetSlot(slot), animation);
}

void CPelSpriteMng::MoveTo(int slot, platform::Point from, platform::Point to) {
    Slot& record = GetSlot(slot);
    record.flags.moving = true;
    record.position = from;
    record.target = to;
}

void CPelSpriteMng::Show(int slot, bool fade) {
    Slot& record = GetSlot(slot);
    const bool animated = record.kind == Slot::Kind::Ags;
    record.flags = {.shown = true, .fadingIn = fade, .moving = record.flags.moving};
    record.alpha = fade && !animated ? 0 : Slot::kOpaque;
    if (!animated) return;

    // Left on the animation that took it away, it would be gone again with the next update.
    const bool wasLeaving = record.animation == PelAnimation::Close || record.animation == PelAnimation::Push;
    if (fade || wasLeaving) Play(record, fade ? PelAnimation::Open : PelAnimation::Normal);
}

void CPelSpriteMng::Hide(int slot, bool fade) {
    Slot& record = GetSlot(slot);
    if (!record.flags.shown || !fade) return HideAtOnce(record);

    record.flags.fadingIn = false;
    record.flags.fadingOut = true;
    record.alpha = Slot::kOpaque;
    if (record.kind == Slot::Kind::Ags) Play(record, PelAnimation::Close);
}

void CPelSpriteMng::Press(int slot) {
    Slot& record = GetSlot(slot);
    if (record.kind != Slot::Kind::Ags) return;
    Play(record, PelAnimation::Push);
    record.flags = {.shown = true, .fadingOut = !IsLeaving(record)};  // Without such an animation it fades instead.
    record.alpha = Slot::kOpaque;
}

void CPelSpriteMng::Update(float dt) {
    dt = std::min(dt, kLongestStep);
    const int units = static_cast<int>(kUnitsPerSecond * dt);

    for (Slot& slot : slots_) {
        if (slot.flags.moving) StepMove(slot, 1 + units);
        if (slot.flags.fadingIn) StepFadeIn(slot, 2 + units);
        if (slot.flags.fadingOut) StepFadeOut(slot, 2 + units);
        if (!slot.flags.shown) continue;

        if (slot.picture == PelObjectId::TutorialText) {
            DrawTutorialText(slot);
        } else if (slot.sprite) {
            Animate(slot, dt);
            // A closing or pressed button whose animation ended in this step is hidden: drawn at a time past 1, its
            // looping instance would show the animation's start again for a frame.
            if (!slot.flags.shown) continue;
            const gfx::Float2 position{static_cast<float>(slot.position.x), static_cast<float>(slot.position.y)};
            yatDrawSprite(slot.sprite.get(), position, false, slot.time);
        }
    }
}

void CPelSpriteMng::ResyncAnimations() {
    for (Slot& slot : slots_) {
        if (!slot.Instance()) continue;
        const float frame = slot.Instance()->GetTime();
        const float time = slot.time;
        Play(slot, RecogniseAnimation(slot));
        if (slot.Instance()) slot.Instance()->SetTime(frame);
        slot.time = time;
    }
}
