#include "platform/audio/output.h"

#include <SDL.h>

namespace audio {
namespace {

/// About 11 ms: well below a tick of the sound system.
constexpr Uint16 kPeriodFrames = 512;

void RenderPeriod(void* mixer, Uint8* stream, int bytes) {
    static_cast<Mixer*>(mixer)->Render({reinterpret_cast<std::int16_t*>(stream), bytes / sizeof(std::int16_t)});
}

}  // namespace

std::unique_ptr<Output> Output::Open(Mixer& mixer) {
    // Otherwise SDL turns SIGINT and SIGTERM into events that nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;

    SDL_AudioSpec spec{};
    spec.freq = kOutputFormat.rate;
    spec.format = AUDIO_S16SYS;
    spec.channels = kOutputFormat.channels;
    spec.samples = kPeriodFrames;
    spec.callback = RenderPeriod;
    spec.userdata = &mixer;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, SDL_FALSE, &spec, nullptr, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, SDL_FALSE);
    return std::unique_ptr<Output>(new Output(device));
}

Output::~Output() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace audio
