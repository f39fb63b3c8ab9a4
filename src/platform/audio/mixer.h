#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/buffer.h"

namespace audio {

/// Sums any number of buffers into `kOutputFormat`. It knows no device and no clock: time passes only in `Render`.
///
/// Any thread may use it. It must outlive its buffers.
class Mixer {
public:
    static constexpr std::uint32_t kMaxRate = 1'000'000;
    static constexpr std::size_t kMaxBufferBytes = std::size_t{1} << 28;

    /// A stopped buffer full of silence; null for an unplayable format, no frames, or more than the limits above.
    std::unique_ptr<Buffer> CreateBuffer(const BufferSpec& spec);
    /// A new buffer that shares the samples of `source`, and may outlive it.
    std::unique_ptr<Buffer> Duplicate(const Buffer& source);

    /// Takes effect at `CommitDeferred`.
    void SetListenerDeferred(const Listener& listener);
    /// Moves the listener and all sources at the same instant.
    void CommitDeferred();

    /// Fills `samples` with interleaved left and right samples. The result does not depend on how time is divided.
    void Render(std::span<std::int16_t> samples);
    std::vector<std::int16_t> Render(std::size_t frames);

private:
    friend class Buffer;

    /// Guards the mixer and the state and samples of all its buffers.
    std::mutex mutex_;
    std::vector<Buffer*> buffers_;
    Listener deferredListener_;
    Ears ears_;
};

}  // namespace audio
