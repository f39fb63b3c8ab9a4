#pragma once

#include <cstdint>
#include <memory>

#include "media/file/owned_file.h"
#include "media/sound/voice/stream_header.h"
#include "media/sound/voice/voice.h"

class UvsoundDevice;

// Each gives a prepared voice, or null.

/// A sound of the bank's sound table if it has one, else one of its waves. The bank must be built.
std::unique_ptr<UvsoundVoice> CreateBankVoice(GsdBank& bank, std::uint32_t soundNumber, bool is3D);

std::unique_ptr<UvsoundVoice> CreatePcmStreamVoice(UvsoundDevice& device, const UvsoundPcmFormat& format, bool is3D);

/// For a stream file, which starts with a header. The handle stays the caller's.
std::unique_ptr<UvsoundVoice> CreateFileStreamVoice(UvsoundDevice& device, UvFileHandle file, bool is3D);

/// For a bare RIFF WAVE or Ogg Vorbis file.
std::unique_ptr<UvsoundVoice> CreateStreamVoice(UvsoundDevice& device, UvOwnedFile file, UvsoundStreamKind kind,
                                                bool is3D);
