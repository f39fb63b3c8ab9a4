#include "support/room/journal.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace test {

void Journal::Add(const Sighting& sighting) const {
    std::ofstream(file_, std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(&sighting), sizeof(sighting));
}

const std::vector<Sighting>& Journal::Read() const {
    std::ifstream in(file_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(read_.size() * sizeof(Sighting)));
    for (Sighting next; in.read(reinterpret_cast<char*>(&next), sizeof(next));) read_.push_back(next);
    return read_;
}

bool Journal::HasShown(Screen screen) const {
    return std::ranges::count(Read(), screen, &Sighting::screen) != 0;
}

Agreement Compare(const Journal& one, const Journal& other, double after) {
    std::map<double, std::uint64_t> hashes;
    for (const Sighting& sighting : one.Read()) {
        if (sighting.hash != 0 && sighting.time > after) hashes[sighting.time] = sighting.hash;
    }

    Agreement agreement;
    for (const Sighting& sighting : other.Read()) {
        const auto same = hashes.find(sighting.time);
        if (sighting.hash == 0 || same == hashes.end()) continue;
        if (same->second == sighting.hash) {
            ++agreement.equal;
        } else if (agreement.different++ == 0) {
            agreement.firstDifferenceAt = sighting.time;
        }
    }
    return agreement;
}

}  // namespace test
