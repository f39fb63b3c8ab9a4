#pragma once

#include <filesystem>
#include <optional>

#include "core/util/byte_reader.h"
#include "netengine/crypto/blowfish.h"

/// What an installation enciphers its configuration with. Its file holds the two fields, one after the other.
struct ConfigKey {
    std::array<std::uint8_t, 18> text{};
    orv::blowfish_chain chain{};

    static std::optional<ConfigKey> Load(const std::filesystem::path& path);
    /// Makes a random key, in a file that only its owner can read, unless there is a file already.
    static std::optional<ConfigKey> LoadOrCreate(const std::filesystem::path& path);
};

/// Blowfish-CBC over the text and 1 to 8 bytes of padding: zeros, then their count.
Bytes EncryptBuffer(std::string_view text, const ConfigKey& key);
/// Nothing unless the padding comes out right.
std::optional<std::string> DecryptBuffer(Bytes cipher, const ConfigKey& key);

/// Whether it is all printable ASCII, two-byte characters and line ends. A tab or half-width kana makes it not so.
bool LooksLikePlainText(ByteSpan bytes);
