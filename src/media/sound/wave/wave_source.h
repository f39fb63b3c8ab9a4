#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "core/util/byte_reader.h"
#include "media/file/owned_file.h"
#include "media/sound/wave/byte_queue.h"
#include "platform/audio/pcm_format.h"
#include "platform/audio/riff.h"
#include "platform/audio/wave_decoder.h"

/// Reads a RIFF WAVE image as PCM: uncompressed data as stored, any encoding that can be decoded as 16 bits.
///
/// Nothing in the image is trusted. A cut-off image is as long as the data that is there; only an MPEG stream, which
/// declares its own length, ends sooner than it says.
class UvWaveSource {
public:
    bool OpenFromFile(UvOwnedFile file);
    /// The image must outlive the source.
    bool OpenFromMemory(ByteSpan image);
    void Close();

    /// The bytes delivered: fewer than asked at the end of the sound, or where the file fails.
    std::uint32_t Read(std::span<std::uint8_t> out);
    /// All that is left of the sound.
    Bytes ReadAll();
    /// Continues at this frame, or at the end if that comes first.
    void SeekFrame(std::uint32_t frame);

    /// Of what `Read` delivers; all zeros while closed.
    const audio::PcmFormat& GetFormat() const { return format_; }
    std::uint32_t GetTotalFrames() const { return totalFrames_; }
    double Seconds() const { return format_.rate != 0 ? static_cast<double>(totalFrames_) / format_.rate : 0; }
    /// The frames delivered since the open or the last seek, counted from the start. Reads of stored PCM leave it
    /// where it is: it then tells only where the last seek went.
    std::uint32_t GetPosition() const { return source_ ? position_ / format_.FrameSize() : 0; }
    /// The data as stored; null unless the image is in memory.
    const std::uint8_t* GetDataPointer() const { return image_.empty() ? nullptr : image_.data() + data_.offset; }
    /// Of stored PCM, the whole sound. Of a compressed image in memory, the bytes from where its decoding has read
    /// to the end of the image; a file source reads nothing ahead of the decoder, so it holds none.
    std::uint32_t GetDataBytes() const;

private:
    /// Passes the decoder's reads on, and remembers where the last one ended.
    class ReadPlace final : public audio::ByteSource {
    public:
        void Follow(audio::ByteSource* source, std::uint32_t place) { source_ = source, place_ = place; }
        std::uint32_t Place() const { return place_; }

        std::uint32_t Size() const override { return source_->Size(); }
        std::uint32_t ReadAt(std::uint32_t offset, std::span<std::uint8_t> out) override {
            const std::uint32_t delivered = source_->ReadAt(offset, out);
            place_ = offset + delivered;
            return delivered;
        }

    private:
        audio::ByteSource* source_ = nullptr;
        std::uint32_t place_ = 0;
    };

    bool Open(std::unique_ptr<audio::ByteSource> source, ByteSpan image);
    bool Parse();
    bool ParseFormat(const audio::RiffChunk& chunk);
    bool OpenConverter(const audio::CompressedFormat& format);
    std::uint64_t CountCompressedFrames(const audio::RiffChunk& chunks);

    std::uint32_t ReadStored(std::span<std::uint8_t> out);
    std::uint32_t ReadConverted(std::span<std::uint8_t> out);
    bool ConvertChunk();

    std::unique_ptr<audio::ByteSource> source_;
    ByteSpan image_;
    audio::PcmFormat format_;
    audio::RiffChunk data_;
    std::uint32_t totalFrames_ = 0;
    std::uint32_t position_ = 0;        ///< In bytes of output.
    std::uint32_t storedPosition_ = 0;  ///< In bytes of `data_`.

    ReadPlace decoderReads_;                       ///< Over `source_`.
    std::unique_ptr<audio::WaveDecoder> decoder_;  ///< Reads through `decoderReads_`.
    UvByteQueue converted_;
};
