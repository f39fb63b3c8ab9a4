#pragma once

#include <string>
#include <unordered_map>

/// The names in use within one list or container.
class NameIndex {
public:
    void Add(const std::string& name);
    void Remove(const std::string& name);
    int CountOf(const std::string& name) const;

    /// `wanted` if it is free, else the first free one of "wanted_001", "wanted_002", ...
    std::string FirstFree(const std::string& wanted);

private:
    std::unordered_map<std::string, int> holders_;
    /// For each name that has needed a suffix, a number below which all suffixes are taken. Without it the five
    /// hundredth clone of an object would try five hundred names for each member.
    std::unordered_map<std::string, int> lowestCandidate_;
};
