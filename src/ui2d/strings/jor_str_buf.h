#pragma once

#include <array>
#include <string>
#include <string_view>

namespace JSTR {

class CJorString;

inline constexpr int JORSTR_BUF_MAXSIZE = 500000;    ///< Code units in the pool, terminators included.
inline constexpr int JORSTR_INDEX_MAXSIZE = 4000;    ///< Records, and index numbers (0 means "no text").
inline constexpr int JORSTR_POINTA_MAXSIZE = 45000;  ///< Live strings.

/// Where the text of one index number lies in the pool.
struct IndexRecord {
    int owner = 0;   ///< The index number; 0 in a free record.
    int offset = 0;  ///< In code units.
    int length = 0;  ///< In code units, without the terminator.
};

/// The process-wide pool that holds the text of every CJorString.
///
/// Texts and their records are only ever appended. What a string gives up stays in place, marked,
/// until a limit is reached and the pool compacts itself. The pool lives as long as any string
/// does. It has no lock: strings belong to the main thread.
class CJorStrBuf {
public:
    CJorStrBuf();

    /// Frees the index numbers and records of the texts that no string holds any longer.
    void DeleteIndex();
    /// DeleteIndex, then closes the gaps between the texts. Every text may move.
    void OptimizeBuf();
    /// Squeezes the entries of destroyed strings out of the table of live strings.
    void CompactPointers();

    int GetBufUsed() const { return bufUsed_; }
    int GetIndexCount() const { return indexCount_; }
    int GetPointaCount() const { return stringCount_; }

private:
    friend class CJorString;

    static constexpr int kNoSlot = -1;

    void Attach(CJorString& string);
    /// Returns whether any string is left.
    bool Detach(const CJorString& string);

    void Store(CJorString& string, std::u16string_view text);
    void StoreJoined(CJorString& string, std::u16string_view head, std::u16string_view tail);
    void Release(CJorString& string);
    const IndexRecord& RecordOf(int index) const { return records_[slotOfIndex_[index]]; }
    const char16_t* TextOf(const IndexRecord& record) const { return &characters_[record.offset]; }

    bool Contains(const char16_t* text) const;
    bool MakeRoomFor(std::size_t length);
    int FindFreeIndex() const;
    void AppendRecord(CJorString& string, std::u16string_view text);
    void Write(IndexRecord& record, std::u16string_view text);

    std::array<int, JORSTR_INDEX_MAXSIZE> slotOfIndex_;
    std::array<bool, JORSTR_INDEX_MAXSIZE> givenUp_{};
    std::array<IndexRecord, JORSTR_INDEX_MAXSIZE> records_{};
    int indexCount_ = 0;

    std::array<char16_t, JORSTR_BUF_MAXSIZE> characters_{};
    int bufUsed_ = 0;
    std::u16string staging_;  ///< Holds a source text while the pool may move or overwrite it.

    std::array<CJorString*, JORSTR_POINTA_MAXSIZE> strings_{};
    int stringCount_ = 0;
    int deleteCount_ = 0;
    int refCount_ = 0;
};

/// The pool, or null while no string exists.
CJorStrBuf* GetStrBuf();
/// The pool, made first if there is none.
CJorStrBuf& CreateStrBuf();
/// Called by the last string to go.
void DestroyStrBuf();

/// Traces how much room the pool has left; once a frame.
void FrameMove();

}  // namespace JSTR
