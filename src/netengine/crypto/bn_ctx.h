#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "netengine/crypto/bignum.h"

namespace orv {

/// Hands out numbers from one fixed buffer and takes them back a frame at a time, so that big-number work
/// never touches the heap.
struct bn_ctx {
    static constexpr int kMaxNumbers = 64;
    static constexpr int kMaxFrames = 12;

    struct mark {
        std::size_t words = 0;
        int numbers = 0;
    };

    std::span<bn_word> buffer;
    std::array<bignum, kMaxNumbers> numbers{};
    mark used;
    std::array<mark, kMaxFrames> frames{};
    int depth = 0;
};

/// Pushes a frame; false when twelve are open.
bool bn_ctx_start(bn_ctx& context);

/// Pops a frame and with it every number taken since; false when none is open.
bool bn_ctx_end(bn_ctx& context);

/// A zero with room for `words`, or null when the words or the numbers have run out.
bignum* bn_ctx_get(bn_ctx& context, int words);

/// A frame that lasts for a scope.
class bn_frame {
public:
    explicit bn_frame(bn_ctx& context) : context_(context), open_(bn_ctx_start(context)) {}
    ~bn_frame() {
        if (open_) bn_ctx_end(context_);
    }
    bn_frame(const bn_frame&) = delete;
    bn_frame& operator=(const bn_frame&) = delete;

    /// Null as for `bn_ctx_get`, and when the frame could not be pushed.
    bignum* get(int words) { return open_ ? bn_ctx_get(context_, words) : nullptr; }

private:
    bn_ctx& context_;
    bool open_;
};

}  // namespace orv
