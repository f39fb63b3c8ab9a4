#include "updater/config/config_cipher.h"

#include "core/util/byte_writer.h"
#include "platform/os/file.h"
#include "platform/os/random.h"

namespace {

constexpr std::size_t kBlock = orv::kBlowfishBlockSize;

void RunCipher(auto direction, Bytes& bytes, ConfigKey key) {
    orv::blowfish_key schedule;
    orv::blowfish_set_key(schedule, key.text);
    direction(schedule, bytes, key.chain);
}

bool Within(std::uint8_t byte, int first, int last) {
    return byte >= first && byte <= last;
}

}  // namespace

std::optional<ConfigKey> ConfigKey::Load(const std::filesystem::path& path) {
    const auto bytes = platform::ReadFile(path);
    if (!bytes || bytes->size() != sizeof(ConfigKey)) return std::nullopt;
    return ByteReader(*bytes).Read<ConfigKey>();
}

std::optional<ConfigKey> ConfigKey::LoadOrCreate(const std::filesystem::path& path) {
    if (platform::FileSize(path)) return Load(path);

    ConfigKey key;
    platform::FillRandom(key.text);
    platform::FillRandom(key.chain);
    for (std::uint8_t& byte : key.text) byte = '0' + byte % 64;

    ByteWriter out;
    out.Write(key);
    return platform::WriteFile(path, out.View(), platform::FileAccess::OwnerOnly) ? std::optional(key) : std::nullopt;
}

Bytes EncryptBuffer(std::string_view text, const ConfigKey& key) {
    const std::size_t padding = kBlock - text.size() % kBlock;
    Bytes bytes(text.begin(), text.end());
    bytes.resize(text.size() + padding);
    bytes.back() = static_cast<std::uint8_t>(padding);
    RunCipher(orv::blowfish_cbc_encrypt, bytes, key);
    return bytes;
}

std::optional<std::string> DecryptBuffer(Bytes cipher, const ConfigKey& key) {
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    RunCipher(orv::blowfish_cbc_decrypt, cipher, key);

    const std::size_t padding = cipher.back();
    if (padding == 0 || padding > kBlock) return std::nullopt;
    const std::string_view all = AsText(cipher);
    if (all.substr(all.size() - padding, padding - 1).find_first_not_of('\0') != all.npos) return std::nullopt;
    return std::string(all.substr(0, all.size() - padding));
}

bool LooksLikePlainText(ByteSpan bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (Within(bytes[i], 0x81, 0x9F) || Within(bytes[i], 0xE0, 0xEF)) {
            if (++i < bytes.size() && !Within(bytes[i], 0x40, 0x7E) && !Within(bytes[i], 0x80, 0xFC)) return false;
        } else if (!Within(bytes[i], 0x20, 0x7E) && bytes[i] != '\n' && bytes[i] != '\r') {
            return false;
        }
    }
    return true;
}
