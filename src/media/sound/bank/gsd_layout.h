#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/util/allocator.h"
#include "core/util/byte_reader.h"

/// Where the parts of a bank lie, in bytes from the start of its file. All of it has been checked against the file.
struct GsdLayout {
    struct Extent {
        std::size_t offset = 0;
        std::size_t size = 0;
    };

    std::size_t headerLength = 0;
    common::HookVector<Extent> sounds;  ///< The records of each.
    common::HookVector<Extent> waves;
    bool wavesAreRiff = true;  ///< The first wave's kind speaks for all.
};

/// 0 beyond the bytes.
std::uint32_t GsdWordAt(ByteSpan bytes, std::size_t offset);

/// How many bytes `ParseGsdLayout` needs, as far as the bytes that have `arrived` tell.
std::size_t GsdHeaderBytesNeeded(ByteSpan arrived);

/// Null for a bad bank: a wrong magic, tables that pass the header length, or a wave that passes the end of the file.
std::optional<GsdLayout> ParseGsdLayout(ByteSpan arrived, std::size_t fileSize);
