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
    TextureRecord* shared = Share(tag, [&](const TextureRecord& record) {
        return record.name == files.name && record.alphaName == files.alphaName &&
               std::ranges::equal(record.data, files.data) && std::ranges::equal(record.alphaData, files.alphaData);
    });
    return shared ? shared : Create(files, tag, mipLevels);
}

void agReleaseTexture(const TextureRecord* record, int frameCount) {
    for (; frameCount > 0; --frameCount) {
        const auto entry = FindEntry(record);
        if (entry == entries.end()) return;
        record = record->nextFrame;
        if (--entry->useCount > 0) continue;
        Retire(*entry->record);
        entries.erase(entry);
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
