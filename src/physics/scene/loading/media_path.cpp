#include "physics/scene/loading/media_path.h"

#include "platform/os/file.h"
#include "platform/os/path.h"

std::filesystem::path MediaPath::PathOf(std::string_view name) const {
    return platform::HostPath(base_ + std::string(name));
}

std::optional<Bytes> MediaPath::LoadFile(std::string_view name) const {
    std::optional<Bytes> image = platform::ReadFile(PathOf(name));
    if (image && image->empty()) return std::nullopt;
    return image;
}
