#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/util/allocator.h"
#include "core/util/random.h"
#include "media/file/owned_file.h"
#include "media/file/sema.h"
#include "media/sound/bank/gsd_command_list.h"
#include "media/sound/bank/gsd_layout.h"
#include "media/sound/output/device.h"

/// A pooled sound bank: a whole GSD file in memory, loaded in the background, and the buffers built from its waves.
class GsdBank : public common::HookAllocated {
public:
    /// Must stop all that still reads the bank's memory. No lock is held during the call.
    using ReleaseHandler = std::function<void(const GsdBank&)>;

    ~GsdBank() { Release(); }

    /// Starts to load a free bank from the file's position on. A memory file is used in place.
    /// False, with the bank still free, only without a file or memory: a bad file makes a bank that plays nothing.
    bool Load(UvFileHandle file, UvsoundDevice& device, ReleaseHandler onRelease);
    /// Takes in what has arrived. Does nothing when another thread is busy with the bank.
    void LoadStep();
    bool SetBuildMode(GsdBuildMode mode);
    void Release();

    bool IsFree() const { return phase_ == Phase::Free; }
    /// Built, or known to be bad.
    bool IsReady() const { return phase_ == Phase::Built || phase_ == Phase::Failed; }
    /// 0 until the header is known.
    std::uint32_t GetWaveCount() { return GetHeaderWord(gsd::kWaveCountOffset); }
    /// The word at this offset of the file's header; 0 until the header is known.
    std::uint32_t GetHeaderWord(std::size_t offset);

    ASema::Guard Lock() { return lock_.Wait(); }
    /// False also for a bad bank.
    bool IsBuilt() const { return phase_ == Phase::Built; }

    // For a voice that is being prepared from a built bank, under the lock. The memory that these hand out stays until
    // the release handler has run.

    UvsoundDevice& Device() const { return *device_; }
    bool HasSoundTable() const { return !layout_->sounds.empty(); }
    std::optional<GsdCommandList> Commands(std::uint32_t sound) const;
    /// Picks for the random groups. The game's own generator is part of the lockstep, which sound must not disturb.
    RandomGenerator& Random() { return random_; }
    /// Empty when there is no such wave.
    ByteSpan WaveImage(std::uint32_t wave) const;
    /// Null unless the bank was built all at once.
    const UvsoundBuffer* BuiltWave(std::uint32_t wave) const;
    /// A buffer for one playing of a wave, or null. From a bank built all at once it is always 2D.
    std::unique_ptr<UvsoundBuffer> GetWaveBuffer(std::uint32_t wave, bool is3D) const;

private:
    enum class Phase { Free, Loading, Built, Failed, Releasing };

    bool StartReading(std::uint32_t size);
    bool ParseHeader(std::size_t arrived);
    void Fail();
    void Build();
    void BuildWaveBuffers();
    std::unique_ptr<UvsoundBuffer> BuildWaveBuffer(std::uint32_t wave, bool is3D) const;

    ASema lock_;
    std::atomic<Phase> phase_ = Phase::Free;
    UvsoundDevice* device_ = nullptr;
    ReleaseHandler onRelease_;

    UvOwnedFile view_;  ///< Open until all bytes are there.
    common::HookBlock ownData_;
    std::span<std::uint8_t> data_;
    std::optional<GsdLayout> layout_;

    GsdBuildMode buildMode_ = GsdBuildMode::None;
    common::HookVector<std::unique_ptr<UvsoundBuffer>> builtWaves_;
    RandomGenerator random_;
};
