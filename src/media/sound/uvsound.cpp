#include "media/sound/uvsound.h"

#include <utility>

#include "media/file/owned_file.h"
#include "media/sound/system.h"

namespace {

/// Not a smart pointer: the threads must not be torn down at exit, among statics that die in any order.
UvsoundSystem* gSystem = nullptr;

/// Runs `action` on the object if there is one, and says whether there was.
template <typename T>
bool With(T* object, auto action) {
    if (object) action(*object);
    return object != nullptr;
}

UvsoundGroup* Group(std::uint32_t number) {
    return gSystem ? gSystem->GetGroup(number) : nullptr;
}

UvsoundListener* Listener() {
    return gSystem ? gSystem->GetListener() : nullptr;
}

bool ForAllChannels(auto action) {
    return With(gSystem, [&](UvsoundSystem& system) {
        for (UvsoundChannel& channel : system.Channels()) action(channel);
    });
}

/// Claims a channel and lets `prepare` put a sound on it.
UvsoundChannel* PrepareChannel(std::uint32_t group, bool positional, auto prepare) {
    UvsoundChannel* channel = gSystem ? gSystem->ClaimChannel() : nullptr;
    return channel && prepare(*channel, {gSystem->Device(), Group(group), positional}) ? channel : nullptr;
}

UvsoundChannel* PlayBankSound(std::uint32_t group, GsdBank* bank, std::uint32_t sound, bool positional) {
    if (!bank) return nullptr;
    return PrepareChannel(group, positional, [&](UvsoundChannel& channel, const UvsoundChannel::Setup& setup) {
        return channel.PrepareBankSound(setup, *bank, sound);
    });
}

UvsoundChannel* PlayFile(std::uint32_t group, UvFileHandle file, bool positional) {
    if (!file) return nullptr;
    return PrepareChannel(group, positional, [&](UvsoundChannel& channel, const UvsoundChannel::Setup& setup) {
        return channel.PrepareFile(setup, file);
    });
}

UvsoundChannel* OpenStream(std::uint32_t group, const UvsoundPcmFormat* format, bool positional) {
    if (!format || !Group(group)) return nullptr;
    return PrepareChannel(group, positional, [&](UvsoundChannel& channel, const UvsoundChannel::Setup& setup) {
        return channel.PrepareStream(setup, *format);
    });
}

}  // namespace

UvsoundSystem* UvsoundSystem::Get() {
    return gSystem;
}

const char* Uvsound_GetVersion() {
    return "2.20.03";
}

bool Uvsound_Init(const UvsoundInitParams* params) {
    Uvsound_CreateSystem();
    return gSystem && gSystem->Init(params);
}

bool Uvsound_Term() {
    Uvsound_DestroySystem();
    return true;
}

void Uvsound_CreateSystem() {
    Uvsound_DestroySystem();
    gSystem = new UvsoundSystem;
}

void Uvsound_DestroySystem() {
    delete std::exchange(gSystem, nullptr);
}

bool Uvsound_Update() {
    return With(gSystem, [](UvsoundSystem& system) { system.Update(); });
}

bool Uvsound_Pause() {
    return With(gSystem, [](UvsoundSystem& system) { system.Pause(); });
}

bool Uvsound_Resume() {
    return With(gSystem, [](UvsoundSystem& system) { system.Resume(); });
}

bool Uvsound_SetConfigWord(std::uint32_t word) {
    return With(gSystem, [&](UvsoundSystem& system) { system.SetConfigWord(word); });
}

std::uint32_t Uvsound_GetConfigWord() {
    return gSystem ? gSystem->GetConfigWord() : 0;
}

bool Uvsound_SetReverbPreset(std::int32_t preset) {
    return With(gSystem, [&](UvsoundSystem& system) { system.SetReverbPreset(preset); });
}

std::uint32_t Uvsound_GetChannelCount() {
    return gSystem ? static_cast<std::uint32_t>(gSystem->Channels().size()) : 0;
}

GsdBank* Uvsound_CreateBank(UvFileHandle file) {
    return gSystem && file ? gSystem->CreateBank(file) : nullptr;
}

GsdBank* Uvsound_CreateBankFromMemory(void* data, std::uint32_t size) {
    return Uvsound_CreateBank(UvFile_OpenBlock(data, size).get());
}

bool Uvsound_BankLoad(GsdBank* bank, GsdBuildMode mode) {
    return gSystem && bank && bank->SetBuildMode(mode);
}

bool Uvsound_BankIsReady(GsdBank* bank) {
    return !gSystem || !bank || bank->IsReady();
}

bool Uvsound_BankRelease(GsdBank* bank) {
    return gSystem && With(bank, [](GsdBank& released) { released.Release(); });
}

std::uint32_t Uvsound_BankGetWaveCount(GsdBank* bank) {
    return gSystem && bank ? bank->GetWaveCount() : 0;
}

bool Uvsound_ReleaseFreeBanks() {
    return With(gSystem, [](UvsoundSystem& system) { system.ReleaseFreeBanks(); });
}

UvsoundChannel* Uvsound_PlayBankSound(std::uint32_t group, GsdBank* bank, std::uint32_t sound) {
    return PlayBankSound(group, bank, sound, false);
}

UvsoundChannel* Uvsound_PlayBankSound3D(std::uint32_t group, GsdBank* bank, std::uint32_t sound) {
    return PlayBankSound(group, bank, sound, true);
}

UvsoundChannel* Uvsound_Play(std::uint32_t group, UvFileHandle file) {
    return PlayFile(group, file, false);
}

UvsoundChannel* Uvsound_Play3D(std::uint32_t group, UvFileHandle file) {
    return PlayFile(group, file, true);
}

UvsoundChannel* Uvsound_PlayFromMemory(std::uint32_t group, const void* data, std::uint32_t size) {
    return PlayFile(group, UvFile_OpenBlock(data, size).get(), false);
}

UvsoundChannel* Uvsound_PlayFromMemory3D(std::uint32_t group, const void* data, std::uint32_t size) {
    return PlayFile(group, UvFile_OpenBlock(data, size).get(), true);
}

UvsoundChannel* Uvsound_OpenStream(std::uint32_t group, const UvsoundPcmFormat* format) {
    return OpenStream(group, format, false);
}

UvsoundChannel* Uvsound_OpenStream3D(std::uint32_t group, const UvsoundPcmFormat* format) {
    return OpenStream(group, format, true);
}

bool Uvsound_SetMasterVolume(float volume) {
    return With(gSystem, [&](UvsoundSystem& system) { system.Master().SetVolume(volume); });
}

float Uvsound_GetMasterVolume() {
    return gSystem ? gSystem->Master().GetVolume() : 0;
}

bool Uvsound_SetMasterPan(float pan) {
    return With(gSystem, [&](UvsoundSystem& system) { system.Master().SetPan(pan); });
}

float Uvsound_GetMasterPan() {
    return gSystem ? gSystem->Master().GetPan() : 0;
}

bool Uvsound_SetMasterFaderPause(UvsoundFaderPauseMode mode) {
    return With(gSystem, [&](UvsoundSystem& system) { system.Master().SetPause(mode); });
}

bool Uvsound_IsMasterFaderPaused() {
    return gSystem && gSystem->Master().IsPaused();
}

bool Uvsound_SetGroupVolume(std::uint32_t group, float volume) {
    return With(Group(group), [&](UvsoundGroup& found) { found.Fader().SetVolume(volume); });
}

float Uvsound_GetGroupVolume(std::uint32_t group) {
    return Group(group) ? Group(group)->Fader().GetVolume() : 0;
}

bool Uvsound_FadeGroupVolume(std::uint32_t group, float target, float seconds, UvsoundFadeMode mode) {
    return With(Group(group), [&](UvsoundGroup& found) { found.Fader().StartVolumeFade(target, seconds, mode); });
}

bool Uvsound_IsGroupFadeDone(std::uint32_t group) {
    return Group(group) && Group(group)->Fader().VolumeFadeState() != UvsoundFader::FadeState::Running;
}

bool Uvsound_FadeGroupPan(std::uint32_t group, float target, float seconds, UvsoundFadeMode mode) {
    return With(Group(group), [&](UvsoundGroup& found) { found.Fader().StartPanFade(target, seconds, mode); });
}

bool Uvsound_SetGroupFaderPause(std::uint32_t group, UvsoundFaderPauseMode mode) {
    return With(Group(group), [&](UvsoundGroup& found) { found.Fader().SetPause(mode); });
}

bool Uvsound_IsGroupFaderPaused(std::uint32_t group) {
    return Group(group) && Group(group)->Fader().IsPaused();
}

bool Uvsound_PauseGroup(std::uint32_t group, UvsoundPauseMode mode) {
    return With(Group(group), [&](UvsoundGroup& found) { found.Pause(mode); });
}

bool Uvsound_StopGroup(std::uint32_t group) {
    return With(Group(group), [](UvsoundGroup& found) { found.StopAll(); });
}

bool Uvsound_ReleaseGroup(std::uint32_t group) {
    return With(Group(group), [](UvsoundGroup& found) { found.ReleaseAll(); });
}

bool Uvsound_PauseAll(UvsoundPauseMode mode) {
    return ForAllChannels([&](UvsoundChannel& channel) { channel.Pause(mode); });
}

bool Uvsound_StopAll() {
    return ForAllChannels([](UvsoundChannel& channel) { channel.Stop(); });
}

bool Uvsound_ReleaseAll() {
    return ForAllChannels([](UvsoundChannel& channel) { channel.Release(); });
}

bool Uvsound_SetDistanceRange(float minimum, float maximum) {
    return With(Listener(), [&](UvsoundListener& listener) { listener.SetDistanceRange({minimum, maximum}); });
}

bool Uvsound_SetListenerPosition(const Vec4& position) {
    return With(Listener(), [&](UvsoundListener& listener) { listener.SetPosition(position); });
}

bool Uvsound_SetListenerOrientation(const Vec4& front, const Vec4& top) {
    return With(Listener(), [&](UvsoundListener& listener) { listener.SetOrientation(front, top); });
}

bool Uvsound_SetListenerMatrix(const Mat4& view) {
    return Listener() && Listener()->SetViewMatrix(view);
}
