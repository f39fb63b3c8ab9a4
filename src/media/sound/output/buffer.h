#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "core/util/byte_reader.h"
#include "core/util/math.h"
#include "media/sound/output/settings.h"
#include "platform/audio/buffer.h"

/// A buffer of the mixer as a voice sees it: linear volume, a state, and a write cursor for use as a ring.
///
/// Made by `UvsoundDevice`. It belongs to one voice and takes no lock.
class UvsoundBuffer {
public:
    UvsoundBuffer(std::unique_ptr<audio::Buffer> buffer, const UvsoundSettings& settings, bool takesReverb);

    const audio::PcmFormat& Format() const { return buffer_->Spec().format; }
    std::uint32_t Frames() const { return buffer_->Spec().frames; }
    std::uint32_t SizeInBytes() const { return Frames() * Format().FrameSize(); }
    bool Is3D() const { return buffer_->Spec().range.has_value(); }
    /// `Ready`, `Playing`, `Paused`, `Stopped`, or `Ended` when a stream has played out.
    UvsoundState State() const { return state_; }
    /// Since the start, as of the last `UpdatePlayPosition`.
    std::uint64_t PlayedFrames() const { return playedFrames_; }

    bool Play();
    /// Pauses a playing buffer and plays a paused one; false otherwise.
    bool Pause();
    bool Stop();
    /// Stops, silenced and centred, at the first frame. The state stays.
    void ResetToSilence();
    /// How often the buffer plays through, or `kUvsoundLoopForever`.
    void SetLoopCount(std::uint32_t count);
    /// Notices that playback has ended, and keeps stale sound from following the end of a stream.
    void Update();
    void UpdatePlayPosition();

    /// Pan is linear in decibels: 0.25 takes 25 dB off the left. A 3D buffer takes none.
    bool SetVolumePan(float volume, float pan);
    /// The first position holds at once, later ones from the listener's next commit. Nothing for a 2D buffer.
    void SetPosition(const Vec4& position);
    /// Previous minus latest position. It does not bend the pitch.
    const Vec3& Velocity() const { return velocity_; }
    /// An amount of 1 is the room at full level. Removes the reverb where none can be set.
    bool SetReverb(float amount);
    bool RemoveReverb();

    /// Both write at the write cursor and move it on; they give the bytes written.
    std::uint32_t Write(ByteSpan bytes);
    std::uint32_t WriteSilence(std::uint32_t size);
    /// What can be written without overtaking the play cursor. Ends a stream whose last data has been played.
    std::uint32_t GetWritableFrames();
    std::uint32_t GetWritableBytes() { return GetWritableFrames() * Format().FrameSize(); }
    /// Silences the writable part; the write cursor stays.
    void SilenceAhead();
    /// Says that nothing more will be written.
    void SetStreamEnd(bool ended) { streamEnd_ = ended; }

    /// A copy of all samples to work on, which `Unlock` puts in their place.
    Bytes LockWhole() const { return buffer_->CopySamples(); }
    void Unlock(ByteSpan samples) { buffer_->Write(0, samples); }

private:
    friend class UvsoundDevice;

    void SendVolumeAndPan();
    void Halt(UvsoundState state);
    std::uint32_t AdvanceWriteCursor(std::size_t size);

    std::unique_ptr<audio::Buffer> buffer_;
    const UvsoundSettings& settings_;
    const bool takesReverb_;

    UvsoundState state_ = UvsoundState::Ready;
    std::uint32_t loopCount_ = kUvsoundLoopForever;
    std::uint64_t playedFrames_ = 0;
    std::uint64_t writtenBytes_ = 0;  ///< Since the start; modulo the size it is the write cursor.
    bool streamEnd_ = false;

    float volume_ = 0;
    float pan_ = 0;
    Vec3 position_;
    Vec3 velocity_;
    bool positionSet_ = false;
};

/// A linear volume in hundredths of a decibel.
std::int32_t VolumeToLevel(float volume);
