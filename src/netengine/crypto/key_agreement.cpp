#include "netengine/crypto/key_agreement.h"

#include "netengine/crypto/blowfish.h"

namespace orv {
namespace {

key_agreement::number padded(const bignum& value) {
    key_agreement::number bytes{};
    bn_to_bytes(value, byte_span(bytes).last(bn_num_bytes(value)));
    return bytes;
}

}  // namespace

key_agreement::key_agreement() : workspace_(dh_workspace_words(kPrimeBits)) {
    dh_init(context_, kPrimeBits, workspace_);
}

key_agreement::~key_agreement() {
    dh_end_temps(context_);
}

bool key_agreement::choose_parameters() {
    return dh_generate_parameters(context_, kPrimeBits, kGenerator) && dh_generate_key(context_);
}

bool key_agreement::accept_parameters(byte_view prime, std::uint16_t generator) {
    return prime.size() <= sizeof(number) && bn_from_bytes(*context_.p, prime) && bn_set_word(*context_.g, generator) &&
           dh_generate_key(context_);
}

key_agreement::number key_agreement::prime() const {
    return padded(*context_.p);
}

key_agreement::number key_agreement::public_value() const {
    return padded(*context_.y);
}

std::optional<std::vector<std::uint8_t>> key_agreement::shared_secret(byte_view peerPublicValue) {
    bn_frame frame(context_.numbers);
    bignum* peer = frame.get(bn_words_for(kPrimeBits));
    number secret{};
    std::size_t length = 0;
    if (!peer || !bn_from_bytes(*peer, peerPublicValue) || !dh_compute_key(context_, *peer, secret, &length) ||
        length < kBlowfishBlockSize) {
        return std::nullopt;
    }
    return std::vector(secret.begin(), secret.begin() + length);
}

}  // namespace orv
