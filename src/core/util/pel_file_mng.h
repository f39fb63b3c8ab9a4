#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/byte_reader.h"

/// The game's data by stored path: from the archive "../data/media.dat" where that holds it, else from the plain file.
/// Callable from any thread.

/// The whole file; nothing when it is missing, empty or cannot be read whole.
std::optional<Bytes> PelLoadFile(std::string_view path);
/// 0 when the file exists nowhere.
std::uint32_t PelGetFileSize(std::string_view path);
/// Reads the whole file into a buffer of at least its size.
bool PelReadFile(std::string_view path, std::span<std::uint8_t> buffer);
/// Forgets the archive; the next call above attaches it anew.
void DestroyPelFileMng();

/// The tables of a read-only archive: a header, the directory entries, the file entries sorted by name, the contents.
class CPelFileMng {
public:
    static constexpr std::string_view kArchivePath = "../data/media.dat";
    static constexpr std::size_t kHeaderBytes = 32;
    static constexpr std::size_t kEntryBytes = 64;
    static constexpr std::size_t kNameBytes = 52;  ///< With the closing NUL.
    static constexpr std::size_t kMaxDirectories = 128;
    static constexpr std::size_t kMaxFiles = 512;

    /// Also stands for "none" in the links between directories.
    static constexpr std::uint16_t kRoot = 0;
    static constexpr int kNotFound = -1;

    struct Directory {
        std::uint16_t nextSibling = kRoot;
        std::uint16_t parent = kRoot;
        std::uint16_t firstChild = kRoot;
        std::uint16_t lastChild = kRoot;
        std::string name;
    };

    struct File {
        std::uint32_t size = 0;
        std::uint32_t offset = 0;  ///< From the start of the archive.
        std::uint16_t directory = kRoot;
        std::string name;
    };

    /// Leaves the root alone, no files, and no archive attached.
    void Reset();
    /// Reads and checks the tables. A bad archive stays unattached.
    bool AttachArchive(std::string_view archivePath);
    /// Attaches the game's archive and keeps all of its bytes in memory, until `FreeData`.
    bool OpenArchive();
    void FreeData() { data_.reset(); }

    /// The index of the path's entry; attaches the game's archive first if none is attached.
    ///
    /// Matching is loose: letter case and "." and ".." segments do not count, a segment matches any directory that it
    /// begins, the leftmost segment stands for the root whatever it says, and an entry in the root matches any path.
    int FindFile(std::string_view path);

    std::uint32_t GetFileSize(std::string_view path);
    std::uint32_t GetEntrySize(int fileIndex) const { return files_.at(static_cast<std::size_t>(fileIndex)).size; }
    std::optional<Bytes> LoadFileNew(std::string_view path);
    bool ReadFileTo(std::string_view path, std::span<std::uint8_t> buffer);

    /// These fill the whole buffer or fail.
    bool CopyFromData(std::span<std::uint8_t> buffer, std::uint32_t offset) const;
    static bool ReadDiskAt(std::string_view path, std::span<std::uint8_t> buffer, std::uint32_t offset);
    static std::uint32_t GetDiskFileSize(std::string_view path);

    // For tools that fill or browse the tables. A refusal is reported through `ErrorBox`.

    using ErrorBox = void (*)(std::string_view text, std::string_view caption);
    void SetErrorBox(ErrorBox box) { errorBox_ = box; }

    /// The new directory's index, or `kRoot` when it is refused.
    std::uint16_t InsertDirectry(std::string_view name, std::uint16_t parent);
    bool InsertFile(std::string_view name, std::uint16_t directory);

    /// The first child of that name, or the first of all for an empty name. The root's children are not linked.
    std::uint16_t FindChildDirectory(std::uint16_t directory, std::string_view name = {}) const;
    std::uint16_t GetNextSibling(std::uint16_t directory) const;
    const Directory* GetDirectory(std::uint16_t directory) const;
    const File* GetFirstFileIn(std::uint16_t directory) const;
    const File* GetNextFileIn(const File& file) const;

    std::span<const Directory> Directories() const { return directories_; }
    std::span<const File> Files() const { return files_; }

private:
    bool ReadTables(std::string_view archivePath);
    bool LiesIn(const File& file, std::span<const std::string_view> folders) const;
    const File* FirstFileIn(std::uint16_t directory, const File* from) const;
    void Refuse(std::string_view text) const;

    std::vector<Directory> directories_{Directory{}};
    std::vector<File> files_;
    std::optional<Bytes> data_;
    std::string archivePath_;  ///< Empty while no archive is attached.
    ErrorBox errorBox_ = nullptr;
};
