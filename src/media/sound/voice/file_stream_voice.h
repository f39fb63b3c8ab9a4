#pragma once

#include <array>
#include <memory>
#include <optional>

#include "media/file/owned_file.h"
#include "media/sound/output/device.h"
#include "media/sound/voice/stream_header.h"
#include "media/sound/voice/voice.h"

/// Plays a stream file through an inner voice of the kind that its header names.
///
/// The header of a disk file arrives some ticks after the open. Until then the voice remembers what it is told.
class UvsoundFileStreamVoice final : public UvsoundVoice {
public:
    /// The header stands at the file's position. The voice reads through a view of its own.
    bool OpenFile(UvsoundDevice& device, UvFileHandle file, bool is3D);

    bool Play(const UvsoundFader& fader) override;
    bool Stop() override;
    bool Pause(bool pause) override;
    void Update() override;
    bool Seek(std::uint32_t frame) override { return !inner_ || Follow(inner_->Seek(frame)); }

    void SetVolume(float volume) override;
    void SetPan(float pan) override;
    bool SetPosition(const Vec4& position) override;
    bool SetReverb(float amount) override { return inner_ && inner_->SetReverb(amount); }
    bool RemoveReverb() override { return inner_ && inner_->RemoveReverb(); }

    bool SetLoopPoints(std::uint32_t start, std::uint32_t end) override;
    std::uint32_t GetLoopStart() const override { return inner_ ? inner_->GetLoopStart() : loop_.start; }
    std::uint32_t GetLoopEnd() const override { return inner_ ? inner_->GetLoopEnd() : loop_.end; }

    bool IsDrained() const override { return inner_ && inner_->IsDrained(); }
    std::uint32_t GetLength() const override { return inner_ ? inner_->GetLength() : 0; }
    std::uint32_t GetPlayPosition() const override { return inner_ ? inner_->GetPlayPosition() : 0; }
    std::uint32_t GetTotalFrames() const override { return inner_ ? inner_->GetTotalFrames() : 0; }
    std::uint32_t GetRate() const override { return inner_ ? inner_->GetRate() : 0; }
    std::uint32_t GetChannels() const override { return inner_ ? inner_->GetChannels() : 0; }

private:
    bool IsAwaitingHeader() const { return view_ != nullptr; }
    bool OpenStream();
    void FinishOpening();
    /// Takes over the inner voice's state, and passes its answer on.
    bool Follow(bool answer);

    UvsoundDevice* device_ = nullptr;
    bool is3D_ = false;
    std::array<std::uint8_t, UvsoundStreamHeader::kSize> header_{};
    UvOwnedFile view_;  ///< After `header_`, so that it is closed before the memory it reads into goes.
    std::unique_ptr<UvsoundVoice> inner_;

    UvsoundStreamHeader::LoopPoints loop_;
    std::optional<Vec4> position_;
    const UvsoundFader* pendingPlay_ = nullptr;
};
