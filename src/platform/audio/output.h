#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/mixer.h"

namespace audio {

/// The default sound device, which renders a mixer from a thread of its own for as long as this object lives.
class Output {
public:
    /// Null when the machine has no sound device. The mixer must outlive the output.
    static std::unique_ptr<Output> Open(Mixer& mixer);

    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    ~Output();

private:
    explicit Output(std::uint32_t device) : device_(device) {}

    std::uint32_t device_;
};

}  // namespace audio
