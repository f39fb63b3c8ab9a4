#include "media/sound/system.h"

#include <algorithm>

#include "media/sound/listener/ds_listener.h"
#include "media/sound/listener/pan_listener.h"
#include "media/sound/uvsound.h"

bool UvsoundSystem::Init(const UvsoundInitParams* params) {
    UvDebugPrintf("Uvsound System Ver.%s", Uvsound_GetVersion());
    Term();
    if (!params || !device_.Create(params->window, params->listenerMode, params->offlineMixer)) return false;

    params_ = *params;
    settings_.streamBufferSeconds =
        params_.streamBufferSeconds > 0 ? params_.streamBufferSeconds : UvsoundSettings::kDefaultStreamBufferSeconds;
    CreateListener();

    const auto guard = lock_.Create();
    if (CreatePools() && (!params_.startThread || thread_.Start([this] { Update(); }))) return true;
    Term();
    return false;
}

bool UvsoundSystem::CreatePools() {
    if (!groups_.Create(std::min<std::uint32_t>(params_.groupCount, kUvsoundNoGroup))) return false;
    if (!channels_.Create(params_.channelCount) || !banks_.Create(params_.bankCount)) return false;
    std::uint8_t number = 0;
    for (UvsoundGroup& group : groups_.Items()) group.Create(number++, master_, Channels());
    return true;
}

void UvsoundSystem::CreateListener() {
    if (params_.listenerMode == UvsoundListenerMode::Mixer3D) {
        settings_.listener = std::make_unique<UvsoundDsListener>(*device_.Mixer());
    } else if (params_.listenerMode == UvsoundListenerMode::OwnPanning) {
        settings_.listener = std::make_unique<UvsoundPanListener>();
    }
}

void UvsoundSystem::Term() {
    lock_.Destroy();
    thread_.Stop();
    for (UvsoundChannel& channel : Channels()) channel.Release();
    banks_.Destroy();
    device_.Release();
    settings_.listener.reset();
    channels_.Destroy();
    groups_.Destroy();
    master_.Reset(nullptr);
    settings_.reverbPreset = kUvsoundNoReverb;
}

void UvsoundSystem::Update() {
    StepBanks();
    CommitListener();
    master_.Update();
    for (UvsoundGroup& group : groups_.Items()) group.Fader().Update();
    for (UvsoundChannel& channel : Channels()) channel.Step();
    CommitListener();
}

void UvsoundSystem::StepBanks() {
    const auto guard = lock_.TryWait();
    if (!guard) return;
    for (GsdBank& bank : banks_.Items()) bank.LoadStep();
}

void UvsoundSystem::CommitListener() {
    if (settings_.listener) settings_.listener->Commit();
}

void UvsoundSystem::Pause() {
    savedPause_ = master_.IsPaused();
    master_.SetPause(true);
}

UvsoundChannel* UvsoundSystem::ClaimChannel() {
    const std::lock_guard lock(channelSearch_);
    return channels_.FindNext([](UvsoundChannel& channel) { return channel.TryClaim(); });
}

GsdBank* UvsoundSystem::CreateBank(UvFileHandle file) {
    const auto guard = lock_.Wait();
    GsdBank* bank = guard ? banks_.FindFree() : nullptr;
    const auto onRelease = [this](const GsdBank& released) { StopReadersOf(released); };
    return bank && bank->Load(file, device_, onRelease) ? bank : nullptr;
}

void UvsoundSystem::ReleaseFreeBanks() {
    const auto guard = lock_.Wait();
    for (GsdBank& bank : banks_.Items()) {
        if (bank.IsFree()) bank.Release();
    }
}

void UvsoundSystem::StopReadersOf(const GsdBank& bank) {
    for (UvsoundChannel& channel : Channels()) {
        channel.WithVoice(false, [&](UvsoundVoice& voice) { return voice.LeaveBank(bank); });
    }
}
