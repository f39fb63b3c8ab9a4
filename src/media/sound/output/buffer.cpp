#include "media/sound/output/buffer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/util/debug.h"
#include "media/file/uv_file.h"

namespace {

/// The span of the mixer's levels, over which pan and reverb amounts are spread.
constexpr float kLevelSpan = -audio::kSilentLevel;

static_assert(kUvsoundLoopForever == audio::Buffer::kEndless);

}  // namespace

std::int32_t VolumeToLevel(float volume) {
    if (!(volume > 0)) return audio::kSilentLevel;
    return static_cast<std::int32_t>(std::clamp(std::log10(volume) * 2000, -kLevelSpan, 0.0F));
}

UvsoundBuffer::UvsoundBuffer(std::unique_ptr<audio::Buffer> buffer, const UvsoundSettings& settings, bool takesReverb)
    : buffer_(std::move(buffer)), settings_(settings), takesReverb_(takesReverb) {
    SendVolumeAndPan();
}

bool UvsoundBuffer::Play() {
    SendVolumeAndPan();
    buffer_->Play(loopCount_);
    state_ = UvsoundState::Playing;
    return true;
}

bool UvsoundBuffer::Pause() {
    if (state_ != UvsoundState::Playing) return state_ == UvsoundState::Paused && Play();
    Halt(UvsoundState::Paused);
    return true;
}

bool UvsoundBuffer::Stop() {
    Halt(UvsoundState::Stopped);
    return true;
}

void UvsoundBuffer::Halt(UvsoundState state) {
    buffer_->SetVolume(audio::kSilentLevel);
    buffer_->Stop();
    state_ = state;
}

void UvsoundBuffer::ResetToSilence() {
    Halt(state_);
    buffer_->Rewind();
    buffer_->SetPan(0);
}

void UvsoundBuffer::SetLoopCount(std::uint32_t count) {
    if (std::exchange(loopCount_, count) != count && state_ == UvsoundState::Playing) Play();
}

void UvsoundBuffer::Update() {
    UpdatePlayPosition();
    const audio::PlayStatus status = buffer_->Status();
    if (state_ == UvsoundState::Playing && !status.playing) {
        state_ = streamEnd_ ? UvsoundState::Ended : UvsoundState::Stopped;
    }
    if (status.looping && streamEnd_) SilenceAhead();
}

void UvsoundBuffer::UpdatePlayPosition() {
    const audio::PlayStatus status = buffer_->Status();
    playedFrames_ = std::uint64_t{Frames()} * status.wraps + status.frame;
}

bool UvsoundBuffer::SetVolumePan(float volume, float pan) {
    if (Is3D()) pan = 0;
    if (std::isnan(pan) || std::isnan(volume)) {
        UvDebugPrintf(std::isnan(pan) ? "Error:パンの設定に失敗しました" : "Error:ボリュームの設定に失敗しました");
        return false;
    }
    if (volume == volume_ && pan == pan_) return true;
    volume_ = volume;
    pan_ = pan;
    SendVolumeAndPan();
    return true;
}

// Held to what a buffer takes, not refused beyond it: refusing a volume above 1 would leave a new sound at the silence
// it is made with, and refusing a pan past a side (nothing else clamps a channel's outside the groups) would centre it.
void UvsoundBuffer::SendVolumeAndPan() {
    buffer_->SetPan(static_cast<std::int32_t>(std::clamp(pan_, -1.0F, 1.0F) * kLevelSpan));
    buffer_->SetVolume(VolumeToLevel(volume_));
}

void UvsoundBuffer::SetPosition(const Vec4& position) {
    if (!Is3D()) return;
    velocity_ = position_ - position.Xyz();
    position_ = position.Xyz();
    if (std::exchange(positionSet_, true)) {
        buffer_->SetPositionDeferred(ToMixerVector(position_));
    } else {
        buffer_->SetPosition(ToMixerVector(position_));
    }
}

bool UvsoundBuffer::SetReverb(float amount) {
    const std::int32_t preset = settings_.reverbPreset;
    if (!(amount > 0) || preset < 0 || !takesReverb_) return RemoveReverb();
    const auto roomLevel = static_cast<std::int32_t>(std::min(amount, 1.0F) * kLevelSpan - kLevelSpan);
    buffer_->SetReverb(audio::ReverbSettings{static_cast<std::uint32_t>(preset), roomLevel});
    return true;
}

bool UvsoundBuffer::RemoveReverb() {
    buffer_->SetReverb(std::nullopt);
    return true;
}

std::uint32_t UvsoundBuffer::Write(ByteSpan bytes) {
    buffer_->Write(writtenBytes_, bytes);
    return AdvanceWriteCursor(bytes.size());
}

std::uint32_t UvsoundBuffer::WriteSilence(std::uint32_t size) {
    buffer_->WriteSilence(writtenBytes_, size);
    return AdvanceWriteCursor(size);
}

std::uint32_t UvsoundBuffer::AdvanceWriteCursor(std::size_t size) {
    const auto written = static_cast<std::uint32_t>(std::min<std::size_t>(size, SizeInBytes()));
    writtenBytes_ += written;
    return written;
}

std::uint32_t UvsoundBuffer::GetWritableFrames() {
    UpdatePlayPosition();
    const auto writtenFrames = [&] { return writtenBytes_ / Format().FrameSize(); };
    if (writtenFrames() < playedFrames_) {
        if (streamEnd_) {
            Halt(UvsoundState::Ended);
            return 0;
        }
        // Whole laps leave the write cursor in place, so the stream goes on without losing a frame.
        DebugTrace("再生ポインタが追い越しました");
        while (writtenFrames() < playedFrames_) writtenBytes_ += SizeInBytes();
    }
    const std::uint64_t unplayed = writtenFrames() - playedFrames_;
    return unplayed < Frames() ? Frames() - static_cast<std::uint32_t>(unplayed) : 0;
}

void UvsoundBuffer::SilenceAhead() {
    const std::uint32_t size = GetWritableBytes();
    buffer_->WriteSilence(writtenBytes_, size);
}
