#include "renderer/textures/texture_manager.h"

#include <algorithm>

#include "renderer/core/renderer_state.h"
#include "renderer/textures/texture_loader.h"

namespace {

struct Entry {
    std::shared_ptr<TextureRecord> record;
    int useCount = 1;
};

/// Newest first.
std::vector<Entry> entries;

auto FindEntry(const TextureRecord* record) {
    return std::ranges::find(entries, record, [](const Entry& entry) { return entry.record.get(); });
}

/// A height image that becomes a normal map cannot be shared with a plain use of the same image.
bool TagsCompatible(AgTextureTag a, AgTextureTag b) {
    return agSettings().bumpLevel != kBumpLevelNormalMaps || (a == kBumpTextureTag) == (b == kBumpTextureTag);
}

/// Null for no bytes, whatever the container holds.
const std::uint8_t* AddressOf(std::span<const std::uint8_t> bytes) {
    return bytes.empty() ? nullptr : bytes.data();
}

template <typename Matches>
TextureRecord* Share(AgTextureTag tag, Matches matches) {
    for (Entry& entry : entries) {
        if (!TagsCompatible(entry.record->tag, tag) || !matches(*entry.record)) continue;
        ++entry.useCount;
        return entry.record.get();
    }
    return nullptr;
}

TextureRecord* Create(const AgTextureFiles& files, AgTextureTag tag, int mipLevels) {
    auto record = std::make_shared<TextureRecord>(TextureRecord{
        .name = std::string(files.name),
        .alphaName = std::string(files.alphaName),
        .tag = tag,
        .data = {files.data.begin(), files.data.end()},
        .alphaData = {files.alphaData.begin(), files.alphaData.end()},
        .mipLevels = mipLevels,
    });
    agLoadTexture(*record);
    entries.insert(entries.begin(), Entry{record});
    return record.get();
}

/// The record itself may live on, pinned.
void Retire(TextureRecord& record) {
    agListUnlink(record);
    agReleaseTextureObjects(record);
}

}  // namespace

TextureRecord* agFindOrCreateTextureByName(std::string_view name, std::optional<std::string_view> alphaName,
                                           AgTextureTag tag, int mipLevels) {
    TextureRecord* shared = Share(tag, [&](const TextureRecord& record) {
        return record.name == name && (!alphaName || record.alphaName == *alphaName);
    });
    return shared ? shared : Create({.name = name, .alphaName = alphaName.value_or("")}, tag, mipLevels);
}

TextureRecord* agFindOrCreateTexture(const AgTextureFiles& files, AgTextureTag tag, int mipLevels) {
    // An image without bytes shares nothing: by its null pointer alone it would be taken for any texture that is read
    // from a file, and the caller would get another picture.
    TextureRecord* shared = files.data.empty() ? nullptr : Share(tag, [&](const TextureRecord& record) {
        return files.data.data() == record.data.data() && AddressOf(files.alphaData) == AddressOf(record.alphaData);
    });
    return shared ? shared : Create(files, tag, mipLevels);
}

void agReleaseTexture(const TextureRecord* record, int count) {
    const auto found = FindEntry(record);
    if (found == entries.end()) return;
    // Towards the newer end of the list; what lies before the newest is nothing to release.
    for (auto index = found - entries.begin(); count > 0 && index >= 0; --count, --index) {
        Entry& entry = entries[static_cast<std::size_t>(index)];
        if (--entry.useCount > 0) continue;
        Retire(*entry.record);
        entries.erase(entries.begin() + index);
    }
}

int agTextureUseCount(const TextureRecord* record) {
    const auto entry = FindEntry(record);
    return entry != entries.end() ? entry->useCount : 0;
}

std::size_t agTextureRecordCount() {
    return entries.size();
}

std::shared_ptr<TextureRecord> agPinTexture(const TextureRecord* record) {
    const auto entry = FindEntry(record);
    return entry != entries.end() ? entry->record : nullptr;
}

void agImageMan_Clear() {
    for (const Entry& entry : entries) Retire(*entry.record);
    entries.clear();
}

void agLoadAllTextures() {
    for (const Entry& entry : entries) agLoadTexture(*entry.record);
}

void agReleaseAllTextures() {
    for (const Entry& entry : entries) agReleaseTextureObjects(*entry.record);
}
