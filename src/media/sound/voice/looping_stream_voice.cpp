#include "media/sound/voice/looping_stream_voice.h"

#include <algorithm>

bool LoopingStreamVoice::OpenBuffer(UvsoundDevice& device, const audio::PcmFormat& format, std::uint32_t totalFrames,
                                    bool is3D) {
    format_ = format;
    totalFrames_ = loopEnd_ = totalFrames;
    buffer_ = device.CreateBuffer(format, device.Settings().streamBufferSeconds, is3D);
    if (buffer_) SetState(UvsoundState::Prepared);
    return buffer_ != nullptr;
}

bool LoopingStreamVoice::Seek(std::uint32_t frame) {
    position_ = frame;
    SeekSource(frame);
    return true;
}

bool LoopingStreamVoice::SetLoopPoints(std::uint32_t start, std::uint32_t end) {
    if (start < totalFrames_) loopStart_ = start;
    if (end > loopStart_ && end < totalFrames_) loopEnd_ = end;
    return true;
}

bool LoopingStreamVoice::IsLastPass() const {
    // A loop without a frame in it would go round for ever without a sound.
    return loopStart_ >= loopEnd_ || (GetLoopCount() != kUvsoundLoopForever && GetLoopCount() - 1 <= GetLoopsDone());
}

void LoopingStreamVoice::ReadIntoRing() {
    const std::uint32_t passEnd = IsLastPass() ? totalFrames_ : loopEnd_;
    if (position_ >= passEnd) return;
    const std::span stretch = ring_.BeginWrite(std::uint64_t{passEnd - position_} * format_.FrameSize());
    // The whole stretch counts as read, what is missing as silence: a source that gives out before its length (a
    // cut-off MPEG wave) would otherwise never reach its end, and its voice would hang unstarted or unended.
    std::ranges::fill(stretch.subspan(ReadSource(stretch)), format_.SilenceByte());
    position_ += ring_.EndWrite(stretch.size()) / format_.FrameSize();
}

void LoopingStreamVoice::LoopOrEnd() {
    if (IsDrained()) {
        buffer_->SetStreamEnd(true);
    } else if (!IsLastPass() && position_ >= loopEnd_) {
        Seek(loopStart_);
        CountLoop();
    }
}
