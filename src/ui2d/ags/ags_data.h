#pragma once

#include <optional>

#include "core/util/allocator.h"
#include "core/util/byte_reader.h"
#include "ui2d/ags/ags_format.h"

/// One loaded AGS file. It must outlive every instance bound to it.
class AgsData : public common::HookAllocated {
public:
    /// Keeps nothing of `image` itself. A file that cannot be played safely is refused whole.
    bool Load(ByteSpan image);

    /// Null unless loaded.
    const AgsFile* GetFile() const { return file_ ? &*file_ : nullptr; }
    /// -1 unless loaded.
    int GetVersion() const { return file_ ? ags_file::kVersion : -1; }

    /// These give null, or 0, for a number that is out of range.
    const AgsAnimation* GetAnimation(int number) const;
    const char* GetAnimationName(int number) const;
    int GetAnimationLastFrame(int number) const;

private:
    std::optional<AgsFile> file_;
};

/// The version of the animation library.
constexpr const char* AgsGetVersion() {
    return "3.09.01";
}
