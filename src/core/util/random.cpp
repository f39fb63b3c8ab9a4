#include "core/util/random.h"

#include <algorithm>
#include <array>

namespace {

thread_local RandomGenerator tGenerator;
std::array<int, 1024> gRandomTable;

}  // namespace

int Rand() {
    return tGenerator.Next();
}

void SeedRand(std::uint32_t seed) {
    tGenerator = RandomGenerator(seed);
}

void InitRandomTable() {
    SeedRand(2);
    std::ranges::generate(gRandomTable, Rand);
}

int GetRandomFromTable(int index) {
    return gRandomTable[static_cast<unsigned>(index) % gRandomTable.size()];
}
