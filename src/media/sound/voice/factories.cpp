#include "media/sound/voice/factories.h"

#include <utility>

#include "media/sound/voice/bank_voice.h"
#include "media/sound/voice/file_stream_voice.h"
#include "media/sound/voice/gsd_voice.h"
#include "media/sound/voice/ogg_stream_voice.h"
#include "media/sound/voice/panned_voice.h"
#include "media/sound/voice/pcm_stream_voice.h"
#include "media/sound/voice/wav_stream_voice.h"

namespace {

/// Makes a voice of the class that `open` belongs to, and keeps it if that succeeds.
template <typename Voice, typename... Parameters, typename... Arguments>
std::unique_ptr<UvsoundVoice> MakeVoice(bool (Voice::*open)(Parameters...), Arguments&&... arguments) {
    auto voice = std::make_unique<Voice>();
    if (!voice || !(*voice.*open)(std::forward<Arguments>(arguments)...)) return nullptr;
    return voice;
}

}  // namespace

std::unique_ptr<UvsoundVoice> CreateBankVoice(GsdBank& bank, std::uint32_t soundNumber, bool is3D) {
    const auto guard = bank.Lock();
    if (!guard || !bank.IsBuilt()) return nullptr;
    if (bank.HasSoundTable()) return MakeVoice(&UvsoundGsdVoice::Prepare, bank, soundNumber);
    if (is3D && bank.Device().ListenerMode() == UvsoundListenerMode::OwnPanning) {
        return MakeVoice(&UvsoundPannedVoice::Prepare, bank, soundNumber);
    }
    return MakeVoice(&UvsoundBankVoice::Prepare, bank, soundNumber, is3D);
}

std::unique_ptr<UvsoundVoice> CreatePcmStreamVoice(UvsoundDevice& device, const UvsoundPcmFormat& format, bool is3D) {
    return MakeVoice(&UvsoundPcmStreamVoice::OpenFormat, device, format, is3D);
}

std::unique_ptr<UvsoundVoice> CreateFileStreamVoice(UvsoundDevice& device, UvFileHandle file, bool is3D) {
    return MakeVoice(&UvsoundFileStreamVoice::OpenFile, device, file, is3D);
}

std::unique_ptr<UvsoundVoice> CreateStreamVoice(UvsoundDevice& device, UvOwnedFile file, UvsoundStreamKind kind,
                                                bool is3D) {
    if (!file) return nullptr;
    switch (kind) {
        case UvsoundStreamKind::Wave: return MakeVoice(&WavStreamVoice::OpenFile, device, std::move(file), is3D);
        case UvsoundStreamKind::OggVorbis: return MakeVoice(&OggStreamVoice::OpenFile, device, std::move(file), is3D);
    }
    return nullptr;
}
