#include "ui2d/strings/jor_str_buf.h"

#include <algorithm>
#include <functional>
#include <span>

#include "core/util/debug.h"
#include "ui2d/strings/jor_string.h"

namespace JSTR {
namespace {

constexpr int kDestructionsPerCompaction = 300;

// Not a smart pointer: static strings must be able to reach the pool however late they are destroyed.
CJorStrBuf* gStrBuf = nullptr;

}  // namespace

CJorStrBuf::CJorStrBuf() {
    slotOfIndex_.fill(kNoSlot);
}

void CJorStrBuf::DeleteIndex() {
    deleteCount_ = 0;
    CompactPointers();

    // A mark outlives its text, so it means nothing once a string holds that number again.
    for (const CJorString* string : std::span(strings_).first(stringCount_)) givenUp_[string->index_] = false;

    for (int index = 1; index < JORSTR_INDEX_MAXSIZE; ++index) {
        if (!givenUp_[index] || slotOfIndex_[index] == kNoSlot) continue;
        records_[slotOfIndex_[index]] = {};
        slotOfIndex_[index] = kNoSlot;
    }
}

void CJorStrBuf::OptimizeBuf() {
    DeleteIndex();

    int kept = 0;
    bufUsed_ = 0;
    for (IndexRecord record : records_) {
        if (record.owner == 0) continue;
        std::char_traits<char16_t>::move(&characters_[bufUsed_], TextOf(record), record.length + 1);
        record.offset = bufUsed_;
        bufUsed_ += record.length + 1;
        slotOfIndex_[record.owner] = kept;
        records_[kept++] = record;
    }
    indexCount_ = kept;
    std::fill(records_.begin() + kept, records_.end(), IndexRecord{});
}

void CJorStrBuf::CompactPointers() {
    int kept = 0;
    for (CJorString* string : std::span(strings_).first(stringCount_)) {
        if (!string) continue;
        string->entry_ = kept;
        strings_[kept++] = string;
    }
    stringCount_ = kept;
}

void CJorStrBuf::Attach(CJorString& string) {
    ++refCount_;
    if (stringCount_ >= JORSTR_POINTA_MAXSIZE) {
        FatalStop("CJorString のポインタバッファに空きがない、JORSTR_POINTA_MAXSIZEサイズを拡張する");
        return;
    }
    string.entry_ = stringCount_;
    strings_[stringCount_++] = &string;
}

bool CJorStrBuf::Detach(const CJorString& string) {
    if (string.index_ > 0) givenUp_[string.index_] = true;

    if (string.entry_ == CJorString::kNoEntry) {
        FatalStop("一致するポインタがない。バグの可能性");
    } else {
        strings_[string.entry_] = nullptr;
    }
    if (++deleteCount_ > kDestructionsPerCompaction) {
        deleteCount_ = 0;
        CompactPointers();
    }
    return --refCount_ > 0;
}

void CJorStrBuf::Store(CJorString& string, std::u16string_view text) {
    if (Contains(text.data())) text = staging_.assign(text);

    // Without an entry, DeleteIndex could not tell that the string still holds its text.
    if (string.entry_ == CJorString::kNoEntry || !MakeRoomFor(text.size())) {
        Release(string);
        return;
    }
    if (string.index_ > 0 && static_cast<int>(text.size()) <= RecordOf(string.index_).length) {
        Write(records_[slotOfIndex_[string.index_]], text);
        return;
    }
    Release(string);
    AppendRecord(string, text);
}

void CJorStrBuf::StoreJoined(CJorString& string, std::u16string_view head, std::u16string_view tail) {
    Store(string, staging_.assign(head).append(tail));
}

void CJorStrBuf::Release(CJorString& string) {
    if (string.index_ == 0) return;
    givenUp_[string.index_] = true;
    string.index_ = 0;
}

bool CJorStrBuf::Contains(const char16_t* text) const {
    const std::less<const char16_t*> before;
    return !before(text, characters_.data()) && before(text, characters_.data() + characters_.size());
}

bool CJorStrBuf::MakeRoomFor(std::size_t length) {
    const auto textFits = [&] { return bufUsed_ + length + 1 < JORSTR_BUF_MAXSIZE; };

    // Compaction always leaves a record free, as there is one more of them than of index numbers.
    if (indexCount_ >= JORSTR_INDEX_MAXSIZE || !textFits()) OptimizeBuf();
    if (textFits()) return true;
    FatalStop("オプティマイズしてなお、バッファが足りないJORSTR_BUF_MAXSIZEを拡張して");
    return false;
}

int CJorStrBuf::FindFreeIndex() const {
    const auto found = std::find(slotOfIndex_.begin() + 1, slotOfIndex_.end(), kNoSlot);
    return found == slotOfIndex_.end() ? 0 : static_cast<int>(found - slotOfIndex_.begin());
}

void CJorStrBuf::AppendRecord(CJorString& string, std::u16string_view text) {
    int index = FindFreeIndex();
    if (index == 0) {
        OptimizeBuf();
        index = FindFreeIndex();
    }
    if (index == 0) {
        FatalStop("空きインデックスが存在しない JORSTR_INDEX_MAXSIZE 拡張必要");
        return;
    }
    string.index_ = index;
    slotOfIndex_[index] = indexCount_;
    IndexRecord& record = records_[indexCount_++];
    record = {.owner = index, .offset = bufUsed_};
    Write(record, text);
    bufUsed_ += record.length + 1;
}

void CJorStrBuf::Write(IndexRecord& record, std::u16string_view text) {
    record.length = static_cast<int>(text.size());
    text.copy(&characters_[record.offset], text.size());
    characters_[record.offset + record.length] = u'\0';
}

CJorStrBuf* GetStrBuf() {
    return gStrBuf;
}

CJorStrBuf& CreateStrBuf() {
    if (!gStrBuf) gStrBuf = new CJorStrBuf;
    return *gStrBuf;
}

void DestroyStrBuf() {
    delete gStrBuf;
    gStrBuf = nullptr;
}

void FrameMove() {
    if (!gStrBuf) return;
    DebugTrace("JOR String rest size=%d,pointa=%d,index=%d", JORSTR_BUF_MAXSIZE - gStrBuf->GetBufUsed(),
               JORSTR_POINTA_MAXSIZE - gStrBuf->GetPointaCount(), JORSTR_INDEX_MAXSIZE - gStrBuf->GetIndexCount());
}

}  // namespace JSTR
