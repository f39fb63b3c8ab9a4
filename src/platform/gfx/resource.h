#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <type_traits>

namespace gfx {

namespace gl {
class Object;
class ResourceCache;
}  // namespace gl

/// What textures and buffers share. The contents live in memory, where any thread may make, fill and drop
/// them; the drawing thread uploads them when a draw first needs them. They outlive the device.
class Resource {
public:
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

protected:
    Resource() = default;
    ~Resource() = default;

    mutable std::recursive_mutex mutex_;
    bool changed_ = true;  ///< Since the last upload.

private:
    friend class gl::ResourceCache;
    std::shared_ptr<gl::Object> uploaded_;
};

/// Access to a resource's bytes, which keep their contents. Draws on other threads wait until it ends.
template <typename Byte>
class BasicLock {
public:
    BasicLock(std::unique_lock<std::recursive_mutex> guard, std::span<Byte> bytes)
        : guard_(std::move(guard)), bytes_(bytes) {}

    std::span<Byte> Bytes() const { return bytes_; }

    /// The bytes as an array of a plain type.
    template <typename T>
    auto As() const {
        using Element = std::conditional_t<std::is_const_v<Byte>, const T, T>;
        return std::span(reinterpret_cast<Element*>(bytes_.data()), bytes_.size() / sizeof(T));
    }

private:
    std::unique_lock<std::recursive_mutex> guard_;
    std::span<Byte> bytes_;
};

using WriteLock = BasicLock<std::byte>;
using ReadLock = BasicLock<const std::byte>;

}  // namespace gfx
