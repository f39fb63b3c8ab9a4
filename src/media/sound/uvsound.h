#pragma once

#include <cstdint>

#include "core/util/math.h"
#include "media/file/uv_file.h"
#include "media/sound/uvsound_types.h"

/// The sound system: banks and streams played on pooled channels, under a tree of faders (master, group, channel).
///
/// It lives between `UvFile_Init` and `UvFile_Term`. Any thread may call these functions, but none may overlap
/// `Uvsound_Init` or `Uvsound_Term`. Each gives its failure value when the system, the bank, the channel or the group
/// is missing, so a program whose `Uvsound_Init` failed goes on in silence.
///
/// Volumes are linear, 0 to 1; pans run from -1 (left) to 1; positions are in the left-handed render frame.

class GsdBank;
class UvsoundChannel;

// The system

const char* Uvsound_GetVersion();
/// Replaces any running system. False without a sound device.
bool Uvsound_Init(const UvsoundInitParams* params);
bool Uvsound_Term();
void Uvsound_CreateSystem();
void Uvsound_DestroySystem();
/// One tick: advances loading banks, fades and channels.
bool Uvsound_Update();
/// Mutes everything; the sounds run on.
bool Uvsound_Pause();
/// Puts the master fader's pause back to what `Uvsound_Pause` found.
bool Uvsound_Resume();
bool Uvsound_SetConfigWord(std::uint32_t word);
std::uint32_t Uvsound_GetConfigWord();
/// Only sounds prepared while a preset is set can take reverb.
bool Uvsound_SetReverbPreset(std::int32_t preset);
std::uint32_t Uvsound_GetChannelCount();

// Banks: create, `Uvsound_BankLoad`, then pump `UvFile_Update` and `Uvsound_Update` until `Uvsound_BankIsReady`.

/// Loads from the handle's position on; the handle may be closed at once.
GsdBank* Uvsound_CreateBank(UvFileHandle file);
/// The block must outlive the bank, whose random groups write into it.
GsdBank* Uvsound_CreateBankFromMemory(void* data, std::uint32_t size);
bool Uvsound_BankLoad(GsdBank* bank, GsdBuildMode mode);
/// True when there is nothing left to wait for: also for null, and for a bad bank, which plays nothing.
bool Uvsound_BankIsReady(GsdBank* bank);
bool Uvsound_BankRelease(GsdBank* bank);
std::uint32_t Uvsound_BankGetWaveCount(GsdBank* bank);
bool Uvsound_ReleaseFreeBanks();

// Preparing a sound on a free channel, which is silent until `Uvsound_ChannelStart`. Null when none is free or the
// sound cannot be made. With a group number beyond the groups the channel follows neither a group nor the master.

UvsoundChannel* Uvsound_PlayBankSound(std::uint32_t group, GsdBank* bank, std::uint32_t sound);
UvsoundChannel* Uvsound_PlayBankSound3D(std::uint32_t group, GsdBank* bank, std::uint32_t sound);
/// Streams a stream file; the handle may be closed at once.
UvsoundChannel* Uvsound_Play(std::uint32_t group, UvFileHandle file);
UvsoundChannel* Uvsound_Play3D(std::uint32_t group, UvFileHandle file);
/// The block must outlive the sound.
UvsoundChannel* Uvsound_PlayFromMemory(std::uint32_t group, const void* data, std::uint32_t size);
UvsoundChannel* Uvsound_PlayFromMemory3D(std::uint32_t group, const void* data, std::uint32_t size);
/// A channel fed by `Uvsound_ChannelPushData`. The group must exist.
UvsoundChannel* Uvsound_OpenStream(std::uint32_t group, const UvsoundPcmFormat* format);
UvsoundChannel* Uvsound_OpenStream3D(std::uint32_t group, const UvsoundPcmFormat* format);

// Master and groups. Getters give the effective value, as of the last tick.

bool Uvsound_SetMasterVolume(float volume);
float Uvsound_GetMasterVolume();
bool Uvsound_SetMasterPan(float pan);
float Uvsound_GetMasterPan();
bool Uvsound_SetMasterFaderPause(UvsoundFaderPauseMode mode);
bool Uvsound_IsMasterFaderPaused();
bool Uvsound_SetGroupVolume(std::uint32_t group, float volume);
float Uvsound_GetGroupVolume(std::uint32_t group);
bool Uvsound_FadeGroupVolume(std::uint32_t group, float target, float seconds, UvsoundFadeMode mode);
bool Uvsound_IsGroupFadeDone(std::uint32_t group);
bool Uvsound_FadeGroupPan(std::uint32_t group, float target, float seconds, UvsoundFadeMode mode);
bool Uvsound_SetGroupFaderPause(std::uint32_t group, UvsoundFaderPauseMode mode);
bool Uvsound_IsGroupFaderPaused(std::uint32_t group);
bool Uvsound_PauseGroup(std::uint32_t group, UvsoundPauseMode mode);
bool Uvsound_StopGroup(std::uint32_t group);
bool Uvsound_ReleaseGroup(std::uint32_t group);
bool Uvsound_PauseAll(UvsoundPauseMode mode);
bool Uvsound_StopAll();
bool Uvsound_ReleaseAll();

// Channels

/// With `autoRelease` the channel frees itself once its sound has stopped or ended: drop the handle.
bool Uvsound_ChannelStart(UvsoundChannel* channel, bool autoRelease);
bool Uvsound_ChannelStop(UvsoundChannel* channel);
bool Uvsound_ChannelPause(UvsoundChannel* channel, UvsoundPauseMode mode);
bool Uvsound_ChannelRelease(UvsoundChannel* channel);
UvsoundState Uvsound_ChannelGetState(UvsoundChannel* channel);
/// `kUvsoundNoGroup` for a channel in no group; -1 for a free one.
std::int32_t Uvsound_ChannelGetGroup(UvsoundChannel* channel);
bool Uvsound_ChannelSetVolume(UvsoundChannel* channel, float volume);
float Uvsound_ChannelGetVolume(UvsoundChannel* channel);
bool Uvsound_ChannelSetPan(UvsoundChannel* channel, float pan);
float Uvsound_ChannelGetPan(UvsoundChannel* channel);
bool Uvsound_FadeChannelVolume(UvsoundChannel* channel, float target, float seconds, UvsoundFadeMode mode);
bool Uvsound_FadeChannelPan(UvsoundChannel* channel, float target, float seconds, UvsoundFadeMode mode);
/// True also for a free channel.
bool Uvsound_IsChannelFadeEnded(UvsoundChannel* channel);
bool Uvsound_SetChannelFaderPause(UvsoundChannel* channel, UvsoundFaderPauseMode mode);
/// Answers for the whole chain up to the master.
bool Uvsound_IsChannelFaderPaused(UvsoundChannel* channel);
bool Uvsound_ChannelSetReleaseWhenSilent(UvsoundChannel* channel, bool on);
bool Uvsound_ChannelSetPauseWhenSilent(UvsoundChannel* channel, bool on);
bool Uvsound_ChannelSetAutoRelease(UvsoundChannel* channel, bool on);
bool Uvsound_ChannelSetPosition(UvsoundChannel* channel, const Vec4& position);
/// An amount of 0 or less removes the reverb.
bool Uvsound_ChannelSetReverb(UvsoundChannel* channel, float amount);

// The voice of a channel. Positions and loop points are in frames.

/// The bytes taken: push the rest again later. -1 unless the channel comes from `Uvsound_OpenStream`.
std::int32_t Uvsound_ChannelPushData(UvsoundChannel* channel, const void* data, std::uint32_t bytes);
bool Uvsound_ChannelEndOfData(UvsoundChannel* channel);
/// How often the sound plays, or `kUvsoundLoopForever`.
bool Uvsound_ChannelSetLoopCount(UvsoundChannel* channel, std::uint32_t count);
std::uint32_t Uvsound_ChannelGetLoopCount(UvsoundChannel* channel);
bool Uvsound_ChannelSetLoopPoints(UvsoundChannel* channel, std::uint32_t start, std::uint32_t end);
std::uint32_t Uvsound_ChannelGetLoopStart(UvsoundChannel* channel);
std::uint32_t Uvsound_ChannelGetLoopEnd(UvsoundChannel* channel);
/// -1 for a free channel.
std::int32_t Uvsound_ChannelGetLoopsDone(UvsoundChannel* channel);
std::uint32_t Uvsound_ChannelGetPlayPosition(UvsoundChannel* channel);
/// Frames of the buffer of a bank sound; bytes of decoded sound of a stream file.
std::uint32_t Uvsound_ChannelGetLength(UvsoundChannel* channel);
std::uint32_t Uvsound_ChannelGetTotalFrames(UvsoundChannel* channel);
std::uint32_t Uvsound_ChannelGetRate(UvsoundChannel* channel);

// The listener; false when there is none.

/// Reaches only the sounds prepared afterwards.
bool Uvsound_SetDistanceRange(float minimum, float maximum);
bool Uvsound_SetListenerPosition(const Vec4& position);
bool Uvsound_SetListenerOrientation(const Vec4& front, const Vec4& top);
/// For `UvsoundListenerMode::OwnPanning` only.
bool Uvsound_SetListenerMatrix(const Mat4& view);
