#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "core/util/byte_reader.h"

namespace fuzz {

using Seeds = std::vector<Bytes>;

/// One reader of outside bytes, together with what the programs go on to do with whatever it accepts.
struct Target {
    std::string_view name;
    /// Whether the reader accepted the input. No input may crash it, hang it or make it allocate without bound.
    bool (*run)(ByteSpan input);
    /// Small inputs that the reader accepts.
    Seeds (*writeSeeds)();
    /// How the names of the installation's files that are seeds too end: with an extension, or whole names.
    std::vector<std::string_view> nameEndings;
};

using Targets = std::vector<Target>;

Targets FileTargets();
Targets PictureTargets();
Targets SceneTargets();
Targets SoundTargets();
Targets WireTargets();
Targets AllTargets();

/// The written seeds, then the smaller files of the target's kinds in the game's installation, the one that holds
/// `dataFolder`, and in its archive.
Seeds SeedsOf(const Target& target, const std::filesystem::path& dataFolder);

inline Bytes TextSeed(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace fuzz
