#include "media/sound/fader.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "core/util/math.h"
#include "platform/os/clock.h"

namespace {

/// One lock for all faders, since each reads its ancestors. It is held for a few sums at most.
constinit std::mutex gTreeMutex;

}  // namespace

void UvsoundFader::Control::StartFade(float fadeTarget, float fadeSeconds, UvsoundFadeMode mode) {
    curved = mode == UvsoundFadeMode::Curved;
    state = curved || mode == UvsoundFadeMode::Linear ? FadeState::Running : FadeState::None;
    target = fadeTarget;
    seconds = fadeSeconds;
    startTime = platform::TickMilliseconds();
}

float UvsoundFader::Control::ValueAt(std::uint32_t now) {
    if (state != FadeState::Running) return base;
    const float elapsed = static_cast<float>(now - startTime) / 1000;
    if (!(elapsed < seconds)) {
        state = FadeState::Ended;
        return base = target;
    }
    // A curve rises slowly at first and falls fast at first: both spend most of their time quiet.
    const float x = elapsed / seconds;
    const float share = !curved ? x : target >= base ? 1 - std::sqrt(1 - x) : std::sqrt(x);
    return Mix(base, target, share);
}

void UvsoundFader::Reset(const UvsoundFader* parent) {
    const std::lock_guard lock(gTreeMutex);
    *this = {};
    parent_ = parent;
}

void UvsoundFader::Update() {
    const std::lock_guard lock(gTreeMutex);
    const std::uint32_t now = platform::TickMilliseconds();
    volume_.effective = volume_.ValueAt(now);
    pan_.effective = pan_.ValueAt(now);
    if (!parent_) return;
    volume_.effective *= parent_->volume_.effective;
    pan_.effective = std::clamp(parent_->pan_.effective + pan_.effective, -1.0F, 1.0F);
}

void UvsoundFader::SetVolume(float volume) {
    const std::lock_guard lock(gTreeMutex);
    volume_.base = volume;
}

float UvsoundFader::GetVolume() const {
    const std::lock_guard lock(gTreeMutex);
    return IsChainPaused() ? 0 : volume_.effective;
}

void UvsoundFader::SetPan(float pan) {
    const std::lock_guard lock(gTreeMutex);
    pan_.base = pan;
}

float UvsoundFader::GetPan() const {
    const std::lock_guard lock(gTreeMutex);
    return pan_.effective;
}

void UvsoundFader::SetPause(bool paused) {
    const std::lock_guard lock(gTreeMutex);
    paused_ = paused;
}

void UvsoundFader::SetPause(UvsoundFaderPauseMode mode) {
    const std::lock_guard lock(gTreeMutex);
    switch (mode) {
        case UvsoundFaderPauseMode::Toggle: paused_ = !paused_; break;
        case UvsoundFaderPauseMode::Clear: paused_ = false; break;
        case UvsoundFaderPauseMode::Set: paused_ = true; break;
    }
}

bool UvsoundFader::IsPaused() const {
    const std::lock_guard lock(gTreeMutex);
    return IsChainPaused();
}

void UvsoundFader::StartVolumeFade(float target, float seconds, UvsoundFadeMode mode) {
    const std::lock_guard lock(gTreeMutex);
    volume_.StartFade(target, seconds, mode);
}

void UvsoundFader::StartPanFade(float target, float seconds, UvsoundFadeMode mode) {
    const std::lock_guard lock(gTreeMutex);
    pan_.StartFade(target, seconds, mode == UvsoundFadeMode::Curved ? UvsoundFadeMode::Linear : mode);
}

UvsoundFader::FadeState UvsoundFader::VolumeFadeState() const {
    const std::lock_guard lock(gTreeMutex);
    return volume_.state;
}

UvsoundFader::FadeState UvsoundFader::PanFadeState() const {
    const std::lock_guard lock(gTreeMutex);
    return pan_.state;
}
