#pragma once

#include "content/formats/zws/zws_writer.h"

namespace content {

/// "effects.zws": the game's eleven effects, each a few bursts of particles and a sound.
Bytes MakeEffects();

/// Adds an effect that is only a dull knock of `pitch` hertz, for a simplex to make when it hits something.
ZwsIndex AddThump(ZwsWriter& file, float pitch);

}  // namespace content
