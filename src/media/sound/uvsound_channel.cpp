// The `Uvsound_` functions that take a channel.

#include <functional>

#include "media/sound/system.h"
#include "media/sound/uvsound.h"

namespace {

/// A handle that has outlived the system points nowhere, so the system is asked first.
bool IsLive(const UvsoundChannel* channel) {
    return UvsoundSystem::Get() && channel && !channel->IsFree();
}

bool WithFader(UvsoundChannel* channel, auto action) {
    if (!IsLive(channel)) return false;
    action(channel->Fader());
    return true;
}

template <typename Result>
Result WithVoice(UvsoundChannel* channel, Result whenFree, auto operation) {
    return IsLive(channel) ? channel->WithVoice(whenFree, operation) : whenFree;
}

std::uint32_t AskVoice(UvsoundChannel* channel, std::uint32_t (UvsoundVoice::*query)() const) {
    return WithVoice(channel, 0U, std::mem_fn(query));
}

}  // namespace

bool Uvsound_ChannelStart(UvsoundChannel* channel, bool autoRelease) {
    return IsLive(channel) && channel->Start(autoRelease);
}

bool Uvsound_ChannelStop(UvsoundChannel* channel) {
    return IsLive(channel) && channel->Stop();
}

bool Uvsound_ChannelPause(UvsoundChannel* channel, UvsoundPauseMode mode) {
    return IsLive(channel) && channel->Pause(mode);
}

bool Uvsound_ChannelRelease(UvsoundChannel* channel) {
    return IsLive(channel) && channel->Release();
}

UvsoundState Uvsound_ChannelGetState(UvsoundChannel* channel) {
    return IsLive(channel) ? channel->State() : UvsoundState::Free;
}

std::int32_t Uvsound_ChannelGetGroup(UvsoundChannel* channel) {
    return IsLive(channel) ? channel->GroupNumber() : -1;
}

bool Uvsound_ChannelSetVolume(UvsoundChannel* channel, float volume) {
    return WithFader(channel, [&](UvsoundFader& fader) { fader.SetVolume(volume); });
}

float Uvsound_ChannelGetVolume(UvsoundChannel* channel) {
    return IsLive(channel) ? channel->Fader().GetVolume() : 0;
}

bool Uvsound_ChannelSetPan(UvsoundChannel* channel, float pan) {
    return WithFader(channel, [&](UvsoundFader& fader) { fader.SetPan(pan); });
}

float Uvsound_ChannelGetPan(UvsoundChannel* channel) {
    return IsLive(channel) ? channel->Fader().GetPan() : 0;
}

bool Uvsound_FadeChannelVolume(UvsoundChannel* channel, float target, float seconds, UvsoundFadeMode mode) {
    return WithFader(channel, [&](UvsoundFader& fader) { fader.StartVolumeFade(target, seconds, mode); });
}

bool Uvsound_FadeChannelPan(UvsoundChannel* channel, float target, float seconds, UvsoundFadeMode mode) {
    return WithFader(channel, [&](UvsoundFader& fader) { fader.StartPanFade(target, seconds, mode); });
}

bool Uvsound_IsChannelFadeEnded(UvsoundChannel* channel) {
    return !IsLive(channel) || channel->Fader().VolumeFadeState() == UvsoundFader::FadeState::Ended;
}

bool Uvsound_SetChannelFaderPause(UvsoundChannel* channel, UvsoundFaderPauseMode mode) {
    return WithFader(channel, [&](UvsoundFader& fader) { fader.SetPause(mode); });
}

bool Uvsound_IsChannelFaderPaused(UvsoundChannel* channel) {
    return IsLive(channel) && channel->Fader().IsPaused();
}

bool Uvsound_ChannelSetReleaseWhenSilent(UvsoundChannel* channel, bool on) {
    return IsLive(channel) && channel->SetOption(UvsoundChannel::Option::ReleaseWhenSilent, on);
}

bool Uvsound_ChannelSetPauseWhenSilent(UvsoundChannel* channel, bool on) {
    return IsLive(channel) && channel->SetOption(UvsoundChannel::Option::PauseWhenSilent, on);
}

bool Uvsound_ChannelSetAutoRelease(UvsoundChannel* channel, bool on) {
    return IsLive(channel) && channel->SetOption(UvsoundChannel::Option::AutoRelease, on);
}

bool Uvsound_ChannelSetPosition(UvsoundChannel* channel, const Vec4& position) {
    return IsLive(channel) && channel->SetPosition(position);
}

bool Uvsound_ChannelSetReverb(UvsoundChannel* channel, float amount) {
    return WithVoice(channel, false,
                     [&](UvsoundVoice& voice) { return amount > 0 ? voice.SetReverb(amount) : voice.RemoveReverb(); });
}

std::int32_t Uvsound_ChannelPushData(UvsoundChannel* channel, const void* data, std::uint32_t bytes) {
    const ByteSpan pcm(static_cast<const std::uint8_t*>(data), data ? bytes : 0);
    return WithVoice(channel, -1, [&](UvsoundVoice& voice) { return voice.PushData(pcm); });
}

bool Uvsound_ChannelEndOfData(UvsoundChannel* channel) {
    return WithVoice(channel, false, std::mem_fn(&UvsoundVoice::EndOfData));
}

bool Uvsound_ChannelSetLoopCount(UvsoundChannel* channel, std::uint32_t count) {
    return WithVoice(channel, false, [&](UvsoundVoice& voice) {
        voice.SetLoopCount(count);
        return true;
    });
}

std::uint32_t Uvsound_ChannelGetLoopCount(UvsoundChannel* channel) {
    return AskVoice(channel, &UvsoundVoice::GetLoopCount);
}

bool Uvsound_ChannelSetLoopPoints(UvsoundChannel* channel, std::uint32_t start, std::uint32_t end) {
    return WithVoice(channel, false, [&](UvsoundVoice& voice) { return voice.SetLoopPoints(start, end); });
}

std::uint32_t Uvsound_ChannelGetLoopStart(UvsoundChannel* channel) {
    return AskVoice(channel, &UvsoundVoice::GetLoopStart);
}

std::uint32_t Uvsound_ChannelGetLoopEnd(UvsoundChannel* channel) {
    return AskVoice(channel, &UvsoundVoice::GetLoopEnd);
}

std::int32_t Uvsound_ChannelGetLoopsDone(UvsoundChannel* channel) {
    return WithVoice(channel, -1, std::mem_fn(&UvsoundVoice::GetLoopsDone));
}

std::uint32_t Uvsound_ChannelGetPlayPosition(UvsoundChannel* channel) {
    return AskVoice(channel, &UvsoundVoice::GetPlayPosition);
}

std::uint32_t Uvsound_ChannelGetLength(UvsoundChannel* channel) {
    return AskVoice(channel, &UvsoundVoice::GetLength);
}

std::uint32_t Uvsound_ChannelGetTotalFrames(UvsoundChannel* channel) {
    return AskVoice(channel, &UvsoundVoice::GetTotalFrames);
}

std::uint32_t Uvsound_ChannelGetRate(UvsoundChannel* channel) {
    return AskVoice(channel, &UvsoundVoice::GetRate);
}
