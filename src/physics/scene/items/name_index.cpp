#include "physics/scene/items/name_index.h"

#include <algorithm>

#include "core/util/format.h"

void NameIndex::Add(const std::string& name) {
    ++holders_[name];
}

void NameIndex::Remove(const std::string& name) {
    const auto entry = holders_.find(name);
    if (entry == holders_.end() || --entry->second > 0) return;
    holders_.erase(entry);

    const std::size_t separator = name.rfind('_');
    if (separator == std::string::npos) return;
    const auto candidate = lowestCandidate_.find(name.substr(0, separator));
    const int suffix = LeadingInt(std::string_view(name).substr(separator + 1));
    if (candidate != lowestCandidate_.end() && suffix > 0) candidate->second = std::min(candidate->second, suffix);
}

int NameIndex::CountOf(const std::string& name) const {
    const auto entry = holders_.find(name);
    return entry == holders_.end() ? 0 : entry->second;
}

std::string NameIndex::FirstFree(const std::string& wanted) {
    if (!holders_.contains(wanted)) return wanted;
    for (int& suffix = lowestCandidate_.try_emplace(wanted, 1).first->second;; ++suffix) {
        std::string name = Format("%s_%03d", wanted.c_str(), suffix);
        if (!holders_.contains(name)) return name;
    }
}
