#include "netengine/crypto/bn_ctx.h"

namespace orv {

bool bn_ctx_start(bn_ctx& context) {
    if (context.depth == bn_ctx::kMaxFrames) return false;
    context.frames[context.depth++] = context.used;
    return true;
}

bool bn_ctx_end(bn_ctx& context) {
    if (context.depth == 0) return false;
    context.used = context.frames[--context.depth];
    return true;
}

bignum* bn_ctx_get(bn_ctx& context, int words) {
    const auto spare = context.buffer.subspan(context.used.words);
    if (words < 0 || words > std::ssize(spare) || context.used.numbers == bn_ctx::kMaxNumbers) return nullptr;
    context.used.words += words;
    return &(context.numbers[context.used.numbers++] = bignum{.words = spare.first(words)});
}

}  // namespace orv
