#pragma once

#include <map>

#include "updater/transfer/file_list.h"

struct ContentFile {
    std::string name;  ///< As in `FileEntry`.
    Bytes bytes;
    std::uint32_t flags = FileEntry::kVerifyHash;
};

/// Every file below a folder, in the order of their names. Programs get ".exe"; settings files (".ini"), which the
/// programs rewrite, are marked so that a change in them is not taken for damage.
std::vector<ContentFile> CollectContent(const std::filesystem::path& folder);

/// What a file server has to serve for one version of a content, by path: the list and each file's gzip.
/// Throws `std::invalid_argument` for a name that is too long.
std::map<std::string, Bytes> PackContent(std::string_view contentId, std::int32_t version,
                                         const std::vector<ContentFile>& files);
