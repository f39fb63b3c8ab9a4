#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "renderer/model/model_image.h"

/// The bytes of a model file, being read or being written.
class AgModelStream {
public:
    virtual ~AgModelStream() = default;

    /// Takes the next `size` bytes of the file and tells where they begin; nothing when the file has no such bytes.
    virtual std::optional<std::size_t> Claim(std::uint64_t size) = 0;

    /// Copies bytes that were claimed into `value` when reading, and from it when writing.
    virtual void Transfer(std::size_t offset, void* value, std::size_t size) = 0;
};

/// Moves a whole image through `stream`, in the form that `image.prebuilt` names.
///
/// This is the only description of the file's layout, and serves both directions: an 88-byte header, then every array
/// back to back in a fixed order, each one's length given by a count in an earlier record. Indices are not looked at.
/// False when the file ends early, a name does not fit its field or a material has too many layers.
bool agTransferModelImage(AgModelStream& stream, AgModelImage& image);
