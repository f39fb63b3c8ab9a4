#pragma once

#include <pthread.h>

#include <string>

namespace platform {

/// Names the calling thread for debuggers and process lists, which show the first 15 bytes.
inline void NameCurrentThread(const std::string& name) {
    ::pthread_setname_np(::pthread_self(), name.substr(0, 15).c_str());
}

}  // namespace platform
