#include "content/formats/gsd/gsd_writer.h"
#include "content/interface/interface.h"
#include "content/synth/sound.h"

namespace content {
namespace {

// In hertz.
constexpr float kG5 = 783.99f, kC6 = 1046.5f, kE6 = 1318.51f, kG6 = 1567.98f;

Note Chime(float pitch, float start, float length) {
    return {.waveform = Waveform::Triangle, .pitch = pitch, .start = start, .length = length};
}

}  // namespace

void AddInterfaceSounds(DataSet& data) {
    const Sound hover{{.waveform = Waveform::Triangle, .pitch = kC6, .endPitch = kE6, .length = 0.07f}};
    const Sound confirm{Chime(kG5, 0, 0.14f), Chime(kC6, 0.06f, 0.16f), Chime(kG6, 0.12f, 0.3f)};
    const Sound playerJoined{Chime(kE6, 0, 0.35f), Chime(kC6, 0.16f, 0.55f)};

    data["media/se_01.gsd"] = WriteGsdBank({hover.Wav()});
    data["media/se_02.gsd"] = WriteGsdBank({confirm.Wav()});
    // The game turns its own sounds down; the lobby plays this one as it is.
    data["media/notify_join_room.wav"] = playerJoined.Wav(0.4f);
}

}  // namespace content
