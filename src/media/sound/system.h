#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>

#include "media/file/pool.h"
#include "media/file/sema.h"
#include "media/sound/bank/gsd_bank.h"
#include "media/sound/channel.h"
#include "media/sound/group.h"
#include "media/sound/output/device.h"
#include "media/sound/sound_thread.h"

/// The object behind the `Uvsound_` functions. It owns the output, the faders, the channels, the banks and the
/// listener.
///
/// Several threads may tick it at once. Locks are taken in this order: the system's or a channel's, a bank's, the file
/// layer's.
class UvsoundSystem final : public common::HookAllocated {
public:
    /// The process-wide system, or null.
    static UvsoundSystem* Get();

    ~UvsoundSystem() { Term(); }

    /// A failure leaves the pools empty.
    bool Init(const UvsoundInitParams* params);
    void Term();
    /// One tick.
    void Update();

    void Pause();
    void Resume() { master_.SetPause(savedPause_); }

    void SetConfigWord(std::uint32_t word) { configWord_ = word; }
    std::uint32_t GetConfigWord() const { return configWord_; }
    void SetReverbPreset(std::int32_t preset) { settings_.reverbPreset = preset; }
    const UvsoundInitParams& GetInitParams() const { return params_; }

    UvsoundDevice& Device() { return device_; }
    UvsoundFader& Master() { return master_; }
    UvsoundListener* GetListener() const { return settings_.listener.get(); }
    UvsoundGroup* GetGroup(std::uint32_t number) const { return groups_.At(number); }
    std::span<UvsoundChannel> Channels() const { return channels_.Items(); }
    /// The next free channel, claimed for the caller; null when there is none.
    UvsoundChannel* ClaimChannel();

    GsdBank* CreateBank(UvFileHandle file);
    void ReleaseFreeBanks();
    std::size_t GetBankCount() const { return banks_.Size(); }
    GsdBank* GetBank(std::size_t index) const { return banks_.At(index); }

private:
    static constexpr std::uint32_t kDefaultConfigWord = 2;

    bool CreatePools();
    void CreateListener();
    void StepBanks();
    void CommitListener();
    void StopReadersOf(const GsdBank& bank);

    UvsoundInitParams params_;
    UvsoundSettings settings_;
    UvsoundDevice device_{settings_};
    UvsoundFader master_;
    UvPool<UvsoundGroup> groups_;
    UvPool<UvsoundChannel> channels_;
    std::mutex channelSearch_;
    UvPool<GsdBank> banks_;
    ASema lock_;  ///< Held for every walk over the banks.
    UvsoundThread thread_;
    std::atomic<std::uint32_t> configWord_ = kDefaultConfigWord;
    std::atomic<bool> savedPause_ = false;
};
