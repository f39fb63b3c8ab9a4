#include "platform/audio/mixer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace audio {
namespace {

/// The lock is given up between blocks, so that no caller waits for a whole render.
constexpr std::size_t kBlockFrames = 128;

bool IsPlayable(const PcmFormat& format) {
    return (format.bits == 8 || format.bits == 16) && (format.channels == 1 || format.channels == 2) &&
           format.rate > 0 && format.rate <= Mixer::kMaxRate;
}

std::int16_t ToSample(float value) {
    return static_cast<std::int16_t>(std::lrint(std::clamp<float>(value, INT16_MIN, INT16_MAX)));
}

}  // namespace

std::unique_ptr<Buffer> Mixer::CreateBuffer(const BufferSpec& spec) {
    const std::size_t size = std::size_t{spec.frames} * spec.format.FrameSize();
    if (!IsPlayable(spec.format) || size == 0 || size > kMaxBufferBytes) return nullptr;
    auto samples = std::make_shared<Buffer::Samples>(size, spec.format.SilenceByte());
    return std::unique_ptr<Buffer>(new Buffer(*this, spec, std::move(samples)));
}

std::unique_ptr<Buffer> Mixer::Duplicate(const Buffer& source) {
    return std::unique_ptr<Buffer>(new Buffer(*this, source.spec_, source.samples_));
}

void Mixer::SetListenerDeferred(const Listener& listener) {
    const std::lock_guard lock(mutex_);
    deferredListener_ = listener;
}

void Mixer::CommitDeferred() {
    const std::lock_guard lock(mutex_);
    ears_.MoveTo(deferredListener_);
    for (Buffer* buffer : buffers_) buffer->position_ = buffer->deferredPosition_;
}

void Mixer::Render(std::span<std::int16_t> samples) {
    auto out = samples.begin();
    for (std::size_t frames = samples.size() / kOutputFormat.channels; frames > 0;) {
        std::array<Stereo, kBlockFrames> storage{};
        const std::span<Stereo> block(storage.data(), std::min(frames, kBlockFrames));
        {
            const std::lock_guard lock(mutex_);
            for (Buffer* buffer : buffers_) buffer->MixInto(block, ears_);
        }
        for (const Stereo& frame : block) {
            *out++ = ToSample(frame.left);
            *out++ = ToSample(frame.right);
        }
        frames -= block.size();
    }
}

std::vector<std::int16_t> Mixer::Render(std::size_t frames) {
    std::vector<std::int16_t> samples(frames * kOutputFormat.channels);
    Render(samples);
    return samples;
}

}  // namespace audio
