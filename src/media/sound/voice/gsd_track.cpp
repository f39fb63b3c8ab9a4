#include "media/sound/voice/gsd_track.h"

#include <algorithm>

namespace {

constexpr double kBufferSeconds = 1;
constexpr std::uint32_t kRingSeconds = 8;

float ToLevel(std::int32_t level) {
    return static_cast<float>(level) / gsd::kLevelOne;
}

}  // namespace

void UvsoundGsdTrack::Apply(const gsd::Command& command, const GsdBank& bank) {
    using enum gsd::Op;
    switch (command.op) {
        case SelectWave:
        case SelectWaveAgain: Select(bank, static_cast<std::uint32_t>(command.a)); break;
        case VolumeLevel: volumeEnvelope_.AddLevel(cursor_, ToLevel(command.a)); break;
        case PanLevel: panEnvelope_.AddLevel(cursor_, ToLevel(command.a)); break;
        case VolumeRamp:
            if (buffer_) volumeEnvelope_.AddRamp(cursor_, ToFrames(command.b), ToLevel(command.a));
            break;
        case PanRamp:
            if (buffer_) panEnvelope_.AddRamp(cursor_, ToFrames(command.b), ToLevel(command.a));
            break;
        case Wait: cursor_ += ToFrames(command.a); break;
        case Loops:
            SetLoopCount(static_cast<std::uint32_t>(command.a));
            PlaceSourceEndAfterLoops();
            break;
        case StartHere:
            start_ = cursor_;
            if (sourceEnd_) *sourceEnd_ += cursor_;
            break;
        case EndHere: sourceEnd_ = std::min(sourceEnd_.value_or(cursor_), cursor_); break;
        case FadeStopHere: fadeStop_ = cursor_; break;
        default: break;
    }
}

void UvsoundGsdTrack::Select(const GsdBank& bank, std::uint32_t wave) {
    UvWaveSource selected;
    waveFrames_ = selected.OpenFromMemory(bank.WaveImage(wave)) ? selected.GetTotalFrames() : 0;
    if (!buffer_) Open(bank, wave);
}

void UvsoundGsdTrack::Open(const GsdBank& bank, std::uint32_t wave) {
    if (!bank.BuiltWave(wave) || !source_.OpenFromMemory(bank.WaveImage(wave))) return;
    const audio::PcmFormat& format = source_.GetFormat();
    if (!ring_.Create(format.rate * kRingSeconds, format.FrameSize())) return;
    buffer_ = bank.Device().CreateBuffer(format, kBufferSeconds, false);
    if (buffer_) SetState(UvsoundState::Prepared);
}

std::int64_t UvsoundGsdTrack::ToFrames(std::int32_t time) const {
    return std::int64_t{source_.GetFormat().rate} * time / gsd::kSecond;
}

void UvsoundGsdTrack::PlaceSourceEndAfterLoops() {
    if (!waveFrames_) return;
    sourceEnd_.reset();
    if (GetLoopCount() != kUvsoundLoopForever) sourceEnd_ = start_ + std::int64_t{*waveFrames_} * GetLoopCount();
}

void UvsoundGsdTrack::Finish() {
    if (sourceEnd_.value_or(0) <= 0) PlaceSourceEndAfterLoops();
    const std::int64_t end = sourceEnd_.value_or(0) > 0 ? *sourceEnd_ : cursor_;
    end_ = end > 0 ? std::optional(end) : std::nullopt;
    cursor_ = 0;
}

bool UvsoundGsdTrack::Play(const UvsoundFader& /*fader*/) {
    if (!buffer_) return false;
    ApplyEnvelopesAt(static_cast<std::int64_t>(buffer_->PlayedFrames()));
    StartWhenPrimed();
    return true;
}

void UvsoundGsdTrack::Update() {
    if (GetState() == UvsoundState::Prepared) {
        buffer_->Update();
        Fill();
        Feed();
        SetState(UvsoundState::Ready);
    } else if (GetState() == UvsoundState::Ready || GetState() == UvsoundState::Playing) {
        Advance();
    }
}

void UvsoundGsdTrack::Advance() {
    buffer_->UpdatePlayPosition();
    const auto played = static_cast<std::int64_t>(buffer_->PlayedFrames());
    const bool silent = ApplyEnvelopesAt(played) == 0;
    if (GetState() == UvsoundState::Ready && IsPlayRequested()) StartBuffer();

    if ((end_ && played >= *end_) || (fadeStop_ && played >= *fadeStop_ && silent)) {
        buffer_->Stop();
    } else if (!IsDrained()) {
        if (IsRingLow()) Fill();
        Feed();
    } else {
        // The buffer runs on past the end until the next tick: it must not meet the sound of a second ago.
        buffer_->SilenceAhead();
    }
    buffer_->Update();
    FollowBuffer(UvsoundState::Prepared);
}

float UvsoundGsdTrack::ApplyEnvelopesAt(std::int64_t frame) {
    const float factor = volumeEnvelope_.ValueAt(frame);
    buffer_->SetVolumePan(Volume() * factor, std::clamp(Pan() + panEnvelope_.ValueAt(frame), -1.0F, 1.0F));
    return factor;
}

void UvsoundGsdTrack::Fill() {
    if (HasSourceEnded()) return;
    const std::int64_t frameSize = ring_.GetBlockSize();
    const std::int64_t wanted = std::min<std::int64_t>(ring_.GetBlockCount(), end_ ? *end_ - cursor_ : INT64_MAX);
    const std::span stretch = ring_.BeginWrite(wanted * frameSize);
    const std::int64_t frames = std::ssize(stretch) / frameSize;

    const std::int64_t leadIn = std::clamp<std::int64_t>(start_ - cursor_, 0, frames);
    std::ranges::fill(stretch, source_.GetFormat().SilenceByte());
    if (leadIn < frames) ReadLooped(stretch.subspan(leadIn * frameSize), cursor_ + leadIn - start_);
    ring_.EndWrite(stretch.size());
    cursor_ += frames;
}

void UvsoundGsdTrack::ReadLooped(std::span<std::uint8_t> out, std::int64_t firstFrame) {
    source_.SeekFrame(static_cast<std::uint32_t>(firstFrame % source_.GetTotalFrames()));
    while (const std::uint32_t delivered = source_.Read(out)) {
        out = out.subspan(delivered);
        source_.SeekFrame(0);
    }
}
