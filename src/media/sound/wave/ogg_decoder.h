#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>

#include "core/util/allocator.h"
#include "media/file/owned_file.h"
#include "platform/audio/pcm_format.h"

struct OggVorbis_File;

/// Decodes the Ogg Vorbis stream that starts at a file's position to 16-bit PCM.
class OggDecoder : public common::HookAllocated {
public:
    /// Null when the file holds no such stream, or there is no memory for the decoder.
    static std::unique_ptr<OggDecoder> Open(UvOwnedFile file);

    /// The pause after each failed attempt to open a stream, 10 ms unless set. Only a test that opens
    /// many bad streams shortens it; the number of attempts stays.
    static void SetRetryPause(std::chrono::milliseconds pause);

    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;
    ~OggDecoder();

    const audio::PcmFormat& GetFormat() const { return format_; }
    std::uint32_t GetTotalFrames() const { return totalFrames_; }

    /// The bytes delivered: fewer than asked at the end of the stream or at an error in it.
    std::uint32_t Read(std::span<std::uint8_t> out);
    /// Goes by time, so it may miss by a frame.
    void SeekFrame(std::uint32_t frame);

private:
    explicit OggDecoder(UvOwnedFile file);

    bool OpenStream();

    // The library's way to the file.
    static std::size_t ReadFile(void* out, std::size_t size, std::size_t count, void* self);
    static int SeekFile(void* self, std::int64_t offset, int origin);
    static long TellFile(void* self);

    UvOwnedFile file_;
    std::uint32_t start_;
    std::unique_ptr<OggVorbis_File, common::HookDeleter> vorbis_;  ///< The library's state; null without memory.
    int bitstream_ = 0;
    audio::PcmFormat format_;
    std::uint32_t totalFrames_ = 0;
};
