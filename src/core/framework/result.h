#pragma once

#include <cstdint>
#include <string>

/// How an operation of the application framework ended.
enum class AppResult : std::uint32_t {
    Ok = 0,
    Failed = 0x80004005,
    MediaNotFound = 0x80070002,
    OutOfMemory = 0x8007000E,
    InvalidArgument = 0x80070057,
    NoCompatibleDevices = 0x82000003,
    DeviceStillInUse = 0x8200000A,
    ResetFailed = 0x8200000C,
    NullReferenceDevice = 0x8200000D,
    OutOfVideoMemory = 0x8876017C,
    DriverInternalError = 0x88760827,
    DeviceLost = 0x88760868,
    DeviceNotReset = 0x88760869,
};

constexpr bool Failed(AppResult result) {
    return result != AppResult::Ok;
}

/// What the player is told of a failed change of size or mode.
constexpr AppResult AsResetFailure(AppResult result) {
    return result == AppResult::OutOfVideoMemory ? result : AppResult::ResetFailed;
}

enum class ErrorKind : int { Warning = 0, MustExit = 1, SwitchedToReference = 2 };

std::string ErrorText(AppResult result, ErrorKind kind);
