#include "netengine/crypto/diffie_hellman.h"

#include "netengine/crypto/bignum_random.h"
#include "netengine/crypto/prime.h"

namespace orv {
namespace {

constexpr int kSpareWords = 4;

residue_class class_of_q(bn_word generator) {
    if (generator == 2) return {.step = 12, .remainder = 5};
    if (generator == 5) return {.step = 10, .remainder = 3};
    return {.step = 2, .remainder = 1};
}

}  // namespace

std::size_t dh_workspace_words(int bits) {
    const int words = bn_words_for(bits);
    const int ownNumbers = 2 * (words + kSpareWords) + 1 + 2 * words;
    return ownNumbers + bn_safe_prime_workspace_words(bits);
}

bool dh_init(dh_context& context, int bits, std::span<bn_word> buffer) {
    if (bits <= 0 || buffer.size() < dh_workspace_words(bits)) return false;
    context = {.numbers = {.buffer = buffer}};
    bn_ctx_start(context.numbers);
    const int words = bn_words_for(bits);
    context.p = bn_ctx_get(context.numbers, words + kSpareWords);
    context.g = bn_ctx_get(context.numbers, 1);
    context.y = bn_ctx_get(context.numbers, 2 * words);
    context.x = bn_ctx_get(context.numbers, words + kSpareWords);
    return context.p && context.g && context.y && context.x;
}

bool dh_generate_parameters(dh_context& context, int bits, bn_word generator) {
    return bn_generate_safe_prime(*context.p, bits, class_of_q(generator), context.numbers) &&
           bn_set_word(*context.g, generator);
}

bool dh_generate_key(dh_context& context) {
    return context.p->is_odd() && bn_rand(*context.x, bn_num_bits(*context.p) - 1, bn_top::one_bit, bn_bottom::any) &&
           bn_mod_exp(*context.y, *context.g, *context.x, *context.p, context.numbers);
}

bool dh_compute_key(dh_context& context, const bignum& peer, byte_span secret, std::size_t* length) {
    bn_frame frame(context.numbers);
    bignum* minusOne = frame.get(context.p->used);
    bignum* shared = frame.get(context.p->used);
    if (!minusOne || !shared || !context.p->is_odd()) return false;

    bn_copy(*minusOne, *context.p);
    bn_sub_word(*minusOne, 1);
    if (peer.negative || bn_num_bits(peer) < 2 || bn_compare(peer, *minusOne) >= 0) return false;
    if (!bn_mod_exp(*shared, peer, *context.x, *context.p, context.numbers)) return false;

    const int written = bn_to_bytes(*shared, secret);
    if (written >= 0 && length != nullptr) *length = written;
    return written >= 0;
}

void dh_end_temps(dh_context& context) {
    bn_ctx_end(context.numbers);
    context.p = context.g = context.y = context.x = nullptr;
}

}  // namespace orv
