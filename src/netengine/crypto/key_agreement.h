#pragma once

#include <array>
#include <optional>
#include <vector>

#include "netengine/crypto/diffie_hellman.h"

namespace orv {

/// The 128-bit Diffie-Hellman exchange that opens a connection, in terms of big-endian bytes.
///
/// One side calls `choose_parameters`, the other `accept_parameters`; both then call `shared_secret`.
class key_agreement {
public:
    static constexpr int kPrimeBits = 128;
    static constexpr std::uint16_t kGenerator = 2;

    /// A number padded with leading zeros to the prime's size.
    using number = std::array<std::uint8_t, kPrimeBits / 8>;

    key_agreement();
    ~key_agreement();
    key_agreement(const key_agreement&) = delete;
    key_agreement& operator=(const key_agreement&) = delete;

    /// Makes a fresh prime and a key pair.
    bool choose_parameters();

    /// Makes a key pair for the peer's parameters; false when they are unusable.
    bool accept_parameters(byte_view prime, std::uint16_t generator);

    number prime() const;
    number public_value() const;

    /// The secret without leading zeros: the connection's key, whose first 8 bytes are also the chaining value.
    /// Nothing when the peer's value is out of range or the secret is shorter than that.
    std::optional<std::vector<std::uint8_t>> shared_secret(byte_view peerPublicValue);

private:
    std::vector<bn_word> workspace_;
    dh_context context_;
};

}  // namespace orv
