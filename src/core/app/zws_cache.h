#pragma once

#include <string>
#include <string_view>
#include <vector>

class ObjectElement;
class Scene;

struct ZwsCacheRecord {
    int index = 0;  ///< Among the objects that its file added.
    std::string fileName;
    ObjectElement* object = nullptr;
};

/// Remembers which objects of a scene came from which file. A name matches the files whose names begin with it.
class ZwsCache {
public:
    /// Adds the file of the media folder to `scene` and records its objects. A missing or bad file changes neither.
    [[nodiscard]] bool Load(Scene& scene, std::string_view fileName);

    /// Null when there is no such object.
    ObjectElement* Find(std::string_view fileName, int index) const;
    int Count(std::string_view fileName) const;
    int Size() const { return static_cast<int>(records_.size()); }

    /// For an object that is being destroyed. The others keep their indices.
    void Forget(const ObjectElement& object);
    void Clear() { records_.clear(); }

private:
    std::vector<ZwsCacheRecord> records_;
};
