#include "media/sound/wave/ogg_decoder.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

#include "core/util/debug.h"
#include "platform/os/clock.h"

namespace {

constexpr int kOpenAttempts = 10;
std::atomic<unsigned> retryMilliseconds = 10;

// Arguments of the library.
constexpr int kWholeStream = -1;
constexpr int kFirstLink = 0;
constexpr int kLittleEndian = 0;
constexpr int kSampleSize = 2;
constexpr int kSigned = 1;

UvSeekOrigin ToSeekOrigin(int origin) {
    return origin == SEEK_CUR ? UvSeekOrigin::Current : origin == SEEK_END ? UvSeekOrigin::End : UvSeekOrigin::Start;
}

}  // namespace

std::unique_ptr<OggDecoder> OggDecoder::Open(UvOwnedFile file) {
    std::unique_ptr<OggDecoder> decoder(new OggDecoder(std::move(file)));
    if (!decoder || !decoder->vorbis_ || !decoder->OpenStream()) return nullptr;

    const vorbis_info& info = *ov_info(decoder->vorbis_.get(), kWholeStream);
    decoder->format_ = {static_cast<std::uint32_t>(info.channels), static_cast<std::uint32_t>(info.rate),
                        kSampleSize * 8};
    decoder->totalFrames_ = static_cast<std::uint32_t>(ov_pcm_total(decoder->vorbis_.get(), kWholeStream));
    return decoder;
}

void OggDecoder::SetRetryPause(std::chrono::milliseconds pause) {
    retryMilliseconds = static_cast<unsigned>(pause.count());
}

OggDecoder::OggDecoder(UvOwnedFile file)
    : file_(std::move(file)),
      start_(UvFile_Tell(file_.get())),
      vorbis_(static_cast<OggVorbis_File*>(yatAlloc(sizeof(OggVorbis_File), common::kHookAlignment))) {
    if (vorbis_) std::memset(vorbis_.get(), 0, sizeof(OggVorbis_File));
}

OggDecoder::~OggDecoder() {
    if (vorbis_) ov_clear(vorbis_.get());
}

bool OggDecoder::OpenStream() {
    const ov_callbacks callbacks{
        .read_func = ReadFile, .seek_func = SeekFile, .close_func = nullptr, .tell_func = TellFile};
    int result = 0;
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        // From the stream's first byte each time: a failed attempt leaves the file where the library stopped
        // reading, and the next would look for the first page past it, so no retry could succeed.
        SeekFile(this, 0, SEEK_SET);
        result = ov_open_callbacks(this, vorbis_.get(), nullptr, 0, callbacks);
        if (result >= 0) return true;
        platform::SleepMilliseconds(retryMilliseconds);
    }
    DebugTrace("CallBack ret = %d", result);
    return false;
}

std::uint32_t OggDecoder::Read(std::span<std::uint8_t> out) {
    std::size_t delivered = 0;
    while (delivered < out.size()) {
        const long count =
            ov_read(vorbis_.get(), reinterpret_cast<char*>(out.data() + delivered),
                    static_cast<int>(out.size() - delivered), kLittleEndian, kSampleSize, kSigned, &bitstream_);
        if (count <= 0) break;
        delivered += count;
    }
    return static_cast<std::uint32_t>(delivered);
}

void OggDecoder::SeekFrame(std::uint32_t frame) {
    if (totalFrames_ != 0) ov_time_seek(vorbis_.get(), ov_time_total(vorbis_.get(), kFirstLink) * frame / totalFrames_);
}

std::size_t OggDecoder::ReadFile(void* out, std::size_t size, std::size_t count, void* self) {
    UvFileHandle file = static_cast<OggDecoder*>(self)->file_.get();
    if (UvFile_Read(file, out, static_cast<std::uint32_t>(size * count)) <= 0) return 0;
    // Polling, unlike `UvFile_WaitRead`, leaves the file layer open to the other threads.
    while (UvFile_GetState(file) == UvFileState::Reading) {
        UvFile_Update();
        std::this_thread::yield();
    }
    return UvFile_GetLoadedSize(file) / size;
}

int OggDecoder::SeekFile(void* self, std::int64_t offset, int origin) {
    const auto& decoder = *static_cast<OggDecoder*>(self);
    if (origin == SEEK_SET) offset += decoder.start_;
    UvFile_Seek(decoder.file_.get(), static_cast<std::int32_t>(std::clamp<std::int64_t>(offset, INT32_MIN, INT32_MAX)),
                ToSeekOrigin(origin));
    return 0;
}

long OggDecoder::TellFile(void* self) {
    const auto& decoder = *static_cast<OggDecoder*>(self);
    return long{UvFile_Tell(decoder.file_.get())} - decoder.start_;
}
