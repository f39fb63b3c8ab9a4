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
    /// Nothing when the name is held already. Where no lock file can be made or locked, nobody is kept out: the
    /// lock given then holds nothing, and `IsTaken` says so.
    static std::optional<InstanceLock> Acquire(std::string_view name);

    /// Whether this process really holds the name, so that no other can take it.
    bool IsTaken() const { return taken_; }

    /// Looks without taking, so it never makes another's `Acquire` fail.
    static bool IsHeld(std::string_view name);

private:
    InstanceLock(Descriptor file, bool taken) : file_(std::move(file)), taken_(taken) {}

    Descriptor file_;
    bool taken_;
};

}  // namespace platform
