#pragma once

namespace orv {

// Error numbers of the thread, mutex and clock functions. Each of those returns 0 or -1 and stores the number
// (0 on success) through its last argument, which may be null.
inline constexpr int kErrorNotPermitted = 1;
inline constexpr int kErrorNoMemory = 12;
inline constexpr int kErrorBusy = 16;
inline constexpr int kErrorInvalid = 22;
inline constexpr int kErrorDeadlock = 36;

/// Stores `number` where the caller asked for it and gives the matching result.
inline int report(int number, int* error) {
    if (error != nullptr) *error = number;
    return number == 0 ? 0 : -1;
}

}  // namespace orv
