#pragma once

#include <optional>
#include <string_view>

#include "platform/os/descriptor.h"

namespace platform {

/// A name that one of the user's processes holds at a time: a locked file in $XDG_RUNTIME_DIR, or else in a
/// temporary folder of the user's own. It is let go when the process ends in any way, and started programs do not
/// inherit it.
class InstanceLock {
public:
    /// Nothing when the name is held already. Where no lock file can be made, nobody is kept out.
    static std::optional<InstanceLock> Acquire(std::string_view name);

    /// Looks without taking, so it never makes another's `Acquire` fail.
    static bool IsHeld(std::string_view name);

private:
    explicit InstanceLock(Descriptor file) : file_(std::move(file)) {}

    Descriptor file_;
};

}  // namespace platform
