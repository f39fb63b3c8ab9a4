#include "core/app/zws_cache.h"

#include <algorithm>

#include "physics/scene/loading/media_path.h"
#include "physics/scene/loading/zws_loader.h"
#include "physics/scene/scene.h"

bool ZwsCache::Load(Scene& scene, std::string_view fileName) {
    const auto& objects = scene.Container().Objects();
    const std::size_t first = objects.size();
    const std::optional<Bytes> file = MediaPath().LoadFile(fileName);
    if (!file || !ZwsLoader::Load(scene, *file)) return false;

    for (std::size_t position = first; position < objects.size(); ++position) {
        records_.push_back({static_cast<int>(position - first), std::string(fileName), objects[position].get()});
    }
    return true;
}

ObjectElement* ZwsCache::Find(std::string_view fileName, int index) const {
    const auto found = std::ranges::find_if(records_, [&](const ZwsCacheRecord& record) {
        return record.index == index && record.fileName.starts_with(fileName);
    });
    return found != records_.end() ? found->object : nullptr;
}

int ZwsCache::Count(std::string_view fileName) const {
    const auto isOfFile = [&](const ZwsCacheRecord& record) { return record.fileName.starts_with(fileName); };
    return static_cast<int>(std::ranges::count_if(records_, isOfFile));
}

void ZwsCache::Forget(const ObjectElement& object) {
    std::erase_if(records_, [&](const ZwsCacheRecord& record) { return record.object == &object; });
}
