#include "media/file/file_object.h"

#include <algorithm>

std::uint32_t UvFileObject::Seek(std::int64_t offset, UvSeekOrigin origin) {
    std::int64_t target = position_;
    switch (origin) {
        case UvSeekOrigin::Start: target = range_.start + offset; break;
        case UvSeekOrigin::Current: target = position_ + offset; break;
        case UvSeekOrigin::End: target = range_.end + offset; break;
    }
    position_ = static_cast<std::uint32_t>(std::clamp<std::int64_t>(target, range_.start, range_.end));
    return position_;
}

void UvFileObject::Cover(Range range) {
    range_ = range;
    position_ = range.start;
    readPriority_ = 0;
}

std::optional<UvFileObject::Range> UvFileObject::ViewRange(std::uint32_t offset, std::int32_t limit) const {
    if (offset >= GetSize() || limit == 0) return std::nullopt;
    const std::uint32_t rest = GetSize() - offset;
    const std::uint32_t size = limit < 0 ? rest : std::min<std::uint32_t>(rest, limit);
    return Range{range_.start + offset, range_.start + offset + size};
}

UvFileObject::Range UvFileObject::Advance(std::uint32_t size) {
    const std::uint32_t from = position_;
    // The count must fit the signed result of `Read`.
    position_ += std::min({size, range_.end - position_, std::uint32_t{INT32_MAX}});
    return {from, position_};
}
