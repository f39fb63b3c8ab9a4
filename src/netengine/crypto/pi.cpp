#include "netengine/crypto/pi.h"

namespace orv {
namespace {

// Every term is truncated by less than one unit of the last word, so two spare words hide all rounding.
constexpr std::size_t kGuardWords = 2;

/// Adds factor * atan(1/X) = factor * sum (-1)^k / ((2k + 1) X^(2k + 1)) to a fixed-point number whose word 0 is
/// the whole part. The carries are left in the wide words.
template <std::uint64_t X>
void add_arctangent(std::vector<std::int64_t>& sum, std::int64_t factor) {
    // The power of 1/X, starting one term early so that the first division by X^2 gives 1/X.
    std::vector<std::uint32_t> power(sum.size());
    power[0] = X;
    std::size_t first = 0;
    for (std::uint64_t odd = 1; first < power.size(); odd += 2, factor = -factor) {
        std::uint64_t powerRest = 0;
        std::uint64_t termRest = 0;
        for (std::size_t i = first; i < power.size(); ++i) {
            powerRest = powerRest << 32 | power[i];
            power[i] = static_cast<std::uint32_t>(powerRest / (X * X));
            powerRest %= X * X;
            termRest = termRest << 32 | power[i];
            sum[i] += factor * static_cast<std::int64_t>(termRest / odd);
            termRest %= odd;
        }
        while (first < power.size() && power[first] == 0) ++first;
    }
}

}  // namespace

// Machin's formula: pi = 16 atan(1/5) - 4 atan(1/239).
std::vector<std::uint32_t> pi_fraction_words(std::size_t count) {
    std::vector<std::int64_t> sum(1 + count + kGuardWords);
    add_arctangent<5>(sum, 16);
    add_arctangent<239>(sum, -4);
    for (std::size_t i = sum.size() - 1; i > 0; --i) sum[i - 1] += sum[i] >> 32;

    std::vector<std::uint32_t> words(count);
    for (std::size_t i = 0; i < count; ++i) words[i] = static_cast<std::uint32_t>(sum[i + 1]);
    return words;
}

}  // namespace orv
