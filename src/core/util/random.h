#pragma once

#include <cstdint>

constexpr int kRandMax = 0x7FFF;

/// The game's 15-bit linear congruential generator.
class RandomGenerator {
public:
    constexpr explicit RandomGenerator(std::uint32_t seed = 1) : state_(seed) {}

    /// 0..kRandMax.
    constexpr int Next() {
        state_ = state_ * 214013U + 2531011U;
        return static_cast<int>(state_ >> 16) & kRandMax;
    }

private:
    std::uint32_t state_;
};

/// The next draw of the calling thread's own generator, which starts from seed 1.
int Rand();
void SeedRand(std::uint32_t seed);

/// Seeds the calling thread's generator with 2 and keeps its next 1024 draws. Called once, at start-up.
void InitRandomTable();
/// The kept draw that the low ten bits of `index` select.
int GetRandomFromTable(int index);
