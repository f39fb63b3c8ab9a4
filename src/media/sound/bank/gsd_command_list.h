#pragma once

#include <cstddef>
#include <cstring>
#include <span>

#include "core/util/byte_reader.h"
#include "media/sound/bank/gsd_format.h"

/// The records of one sound, in the memory of their bank.
class GsdCommandList {
public:
    explicit GsdCommandList(std::span<std::uint8_t> records) : records_(records) {}

    std::size_t Size() const { return records_.size() / gsd::kCommandSize; }

    gsd::Command operator[](std::size_t index) const {
        return ByteReader(records_.subspan(index * gsd::kCommandSize)).Read<gsd::Command>();
    }

    void SetUsed(std::size_t index, bool used) {
        const std::uint32_t word = used ? 1 : 0;
        std::memcpy(&records_[index * gsd::kCommandSize + offsetof(gsd::Command, used)], &word, sizeof word);
    }

private:
    std::span<std::uint8_t> records_;
};
