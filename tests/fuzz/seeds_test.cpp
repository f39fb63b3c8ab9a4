#include <gtest/gtest.h>

#include <random>

#include "fuzz/target.h"
#include "support/content/installation.h"

namespace {

constexpr std::size_t kMutations = 300;

/// With three bytes changed, and now and then cut short.
Bytes Mutated(Bytes bytes, std::mt19937& random) {
    for (int i = 0; i < 3; ++i) bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
    if (random() % 8 == 0) bytes.resize(random() % bytes.size());
    return {bytes.begin(), bytes.end()};  // No spare capacity, so that a sanitizer sees a read past the end.
}

using Reader = testing::TestWithParam<fuzz::Target>;

TEST_P(Reader, AcceptsItsSeedsAndSurvivesTheirMutations) {
    const fuzz::Target& target = GetParam();
    const fuzz::Seeds seeds = fuzz::SeedsOf(target, test::GameDataFolder());
    ASSERT_FALSE(seeds.empty());
    for (std::size_t i = 0; i < seeds.size(); ++i) EXPECT_TRUE(target.run(seeds[i])) << "seed " << i;

    target.run({});
    std::mt19937 random(1);
    for (std::size_t i = 0; i < kMutations; ++i) target.run(Mutated(seeds[i % seeds.size()], random));
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Reader, testing::ValuesIn(fuzz::AllTargets()),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
