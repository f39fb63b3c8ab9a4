#pragma once

#include <string_view>
#include <vector>

struct AgMeshSet;
struct AgModel;
struct AgNode;

/// Models that stand at the origin for as long as a stage lasts and belong to no scene, such as its lights.
class StaticModels {
public:
    static constexpr int kMaxCount = 100;

    StaticModels() = default;
    StaticModels(const StaticModels&) = delete;
    StaticModels& operator=(const StaticModels&) = delete;
    ~StaticModels() { Release(); }

    /// A missing or bad file, or one too many, is a fatal stop. Without memory for the instance nothing is loaded.
    bool Load(std::string_view path);
    void Release();

    int Count() const { return static_cast<int>(models_.size()); }

private:
    struct Entry {
        AgMeshSet* meshSet = nullptr;
        AgModel* model = nullptr;
        AgNode* node = nullptr;
    };

    std::vector<Entry> models_;
};
