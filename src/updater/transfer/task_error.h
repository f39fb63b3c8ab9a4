#pragma once

#include <cstdint>

/// Slow work is done by tasks: each is started once and then stepped, a bounded amount at a time, for as long as its
/// `Step` says true. This tells how one ended.
enum class TaskError : std::uint32_t {
    None = 0,
    NotStarted = 0x80000000,
    CannotCreate = 0x80000001,
    CannotOpen = 0x80000002,
    ReadFailed = 0x80000003,
    ShortWrite = 0x80000004,
    CannotClose = 0x80000005,
    CannotOpenGzip = 0x80000006,
    BadGzip = 0x80000007,
    CannotCloseGzip = 0x80000009,
    NoHttpSession = 0x8000000F,
    CannotOpenUrl = 0x80000010,
    BrokenResponse = 0x80000011,
    BadResponse = 0x80000012,
};
