#pragma once

#include <filesystem>
#include <optional>

#include "core/util/byte_reader.h"
#include "netengine/crypto/sha1.h"

/// One file of a content, as its ".info" list has it.
struct FileEntry {
    static constexpr std::size_t kNameBytes = 260;  ///< With the closing NUL.
    static constexpr std::size_t kStoredBytes = 308;

    static constexpr std::uint32_t kVerifyHash = 1;
    static constexpr std::uint32_t kAnySize = 2;  ///< For files that the programs rewrite.

    std::string name;  ///< Below the content's folder, in code page 932. A program's ends in ".exe".
    std::int32_t size = 0;
    orv::sha1_hash gzipHash{};
    orv::sha1_hash hash{};
    std::uint32_t flags = 0;

    std::filesystem::path PathIn(const std::filesystem::path& folder) const;
    bool IsProgram() const;
};

using FileEntries = std::vector<FileEntry>;

struct FileList {
    std::int32_t version = 0;
    FileEntries entries;
};

/// What becomes of a list that ends before its count of entries does.
enum class CutShortList {
    Refuse,
    /// Version 0 and the entries before the cut. An installed list is read so: the files that it still names are
    /// deleted when the server drops them, and those that are still current need not be fetched again.
    KeepEntries,
};

/// Nothing when any of its names could lead out of the content's folder, or when it is cut short and refused.
std::optional<FileList> ParseFileList(ByteSpan bytes, CutShortList cutShort = CutShortList::Refuse);
std::optional<FileList> LoadFileList(const std::filesystem::path& path, CutShortList cutShort = CutShortList::Refuse);

/// The first four bytes of a configured content id, the first one lowest.
std::uint32_t ContentIdOf(std::string_view text);

/// "zync_0000001:" for version 0x1A: the digits above 9 are the characters after '9'. The server's paths depend on it.
std::string MakeContentDirName(std::uint32_t contentId, std::int32_t version);

struct FileListChanges {
    FileEntries added;
    FileEntries removed;
    FileEntries changed;
};

FileListChanges DiffFileLists(const FileEntries& before, const FileEntries& after);
