#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/audio/level.h"
#include "platform/audio/pcm_format.h"
#include "platform/audio/reverb.h"
#include "platform/audio/spatial.h"

namespace audio {

class Mixer;

struct BufferSpec {
    PcmFormat format;  ///< 8 or 16 bits, mono or stereo.
    std::uint32_t frames = 0;
    std::optional<DistanceRange> range;  ///< Makes the buffer a source in space, which takes no pan.
};

/// Where playback stands.
struct PlayStatus {
    bool playing = false;
    bool looping = false;     ///< Another pass will follow the one under way.
    std::uint32_t frame = 0;  ///< The play cursor.
    std::uint32_t wraps = 0;  ///< How often the cursor has run on from the end to the start.
};

/// Samples that a mixer plays, with their own cursor, level and place. Any thread may use it, also while it plays.
class Buffer {
public:
    static constexpr std::uint32_t kEndless = 0;

    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer();

    const BufferSpec& Spec() const { return spec_; }
    std::size_t SizeInBytes() const { return samples_->size(); }

    /// Both run on from the end of the buffer to its start, and take at most its size.
    void Write(std::size_t offset, std::span<const std::uint8_t> bytes);
    void WriteSilence(std::size_t offset, std::size_t size);
    std::vector<std::uint8_t> CopySamples() const;

    /// Plays on from the cursor until the end has been reached `passes` times since the last rewind; then rewinds.
    void Play(std::uint32_t passes);
    /// Leaves the cursor where it is.
    void Stop();
    void Rewind();
    PlayStatus Status() const;

    /// From `kSilentLevel` to 0, the level of a new buffer.
    void SetVolume(std::int32_t level);
    /// A positive pan takes that many hundredths of a decibel off the left side, a negative one off the right.
    void SetPan(std::int32_t pan);
    /// Null removes the reverb.
    void SetReverb(std::optional<ReverbSettings> settings);

    void SetPosition(const Vector& position);
    /// Takes effect at `Mixer::CommitDeferred`.
    void SetPositionDeferred(const Vector& position);

private:
    friend class Mixer;
    using Samples = std::vector<std::uint8_t>;

    Buffer(Mixer& mixer, const BufferSpec& spec, std::shared_ptr<Samples> samples);

    // These run under the mixer's lock.
    void MixInto(std::span<Stereo> mix, const Ears& ears);
    template <int Bits, int Channels>
    void Resample(std::span<Stereo> mix, Stereo gains);
    bool IsLastPass() const { return passes_ != kEndless && passesDone_ + 1 >= passes_; }
    void PassEnd();

    Mixer& mixer_;
    const BufferSpec spec_;
    const std::shared_ptr<Samples> samples_;

    bool playing_ = false;
    std::uint32_t frame_ = 0;
    std::uint32_t phase_ = 0;  ///< Between `frame_` and the next, in 1 / output rate of a frame: it never drifts.
    std::uint32_t passes_ = 1;
    std::uint32_t passesDone_ = 0;
    std::uint32_t wraps_ = 0;

    float volume_ = 1;
    Stereo panGains_{1, 1};
    Vector position_;
    Vector deferredPosition_;
    std::unique_ptr<Reverb> reverb_;
};

}  // namespace audio
