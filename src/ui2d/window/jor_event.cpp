#include "ui2d/window/jor_event.h"

#include <algorithm>

#include "core/util/debug.h"

namespace {

constexpr int kLastEventFrame = 1 << 26;

}  // namespace

JORWND_WEVENT_DAT& JORWND_WEVENT_DAT::operator=(const JORWND_WEVENT_DAT& other) {
    if (other.body_.empty()) {
        uiMsgType = other.uiMsgType;
    } else {
        JorEventDetails::operator=(other);
        body_ = other.body_;
    }
    return *this;
}

void JORWND_WEVENT_DAT::SetBody(std::span<const std::uint8_t> bytes) {
    if (!body_.empty()) FatalStop("既存イベントに、かぶせてMalloc()した");
    body_ = std::vector(bytes.begin(), bytes.end());
}

void JorPeekBuffer::Post(JorEventCode code, const JORWND_WEVENT_DAT* record) {
    if (iPeekNum == kCapacity) {
        FatalStop("ピークイベントバッファ足りない");
        FatalStop("毎フレームRefreshEvent()する構造になってますか？");
        return;
    }
    Slot& slot = m_Peek[iPeekNum++];
    slot.frame = iEventFrame;
    slot.code = code;
    if (record) slot.record = *record;
}

bool JorPeekBuffer::Receive(JorEventCode code, JORWND_WEVENT_DAT* out, const JorEventSearch& search) {
    if (!IsValid(code, out, search)) return false;

    const bool everySlot = search.slot == JorEventSearch::kAllSlots;
    const int end = everySlot ? iPeekNum : search.slot + 1;
    for (int i = everySlot ? 0 : search.slot; i < end; ++i) {
        const Slot& slot = m_Peek[i];
        if (slot.code != code) continue;
        if (out) *out = slot.record;
        if (search.messageType != 0 && slot.record.uiMsgType != search.messageType) continue;
        if (!search.peek) Remove(i);
        return true;
    }
    return false;
}

void JorPeekBuffer::Refresh() {
    for (int i = iPeekNum - 1; i >= 0; --i) {
        if (m_Peek[i].frame != iEventFrame) Remove(i);
    }
    iEventFrame = iEventFrame < kLastEventFrame ? iEventFrame + 1 : 0;
}

bool JorPeekBuffer::IsValid(JorEventCode code, const JORWND_WEVENT_DAT* out, const JorEventSearch& search) const {
    if (search.slot < JorEventSearch::kAllSlots || search.slot >= iPeekNum) {
        FatalStop("iGetOfs は　範囲外");
    } else if (search.messageType != 0 && code != WEVENT_RECV_NOTIFY) {
        FatalStop("不正な使用法 uiMsgType は、WEVENT_RECV_NOTIFY　イベントでのみ指定可能");
    } else if (search.messageType != 0 && !out) {
        FatalStop("メッセージBODYが指定されていないバグ");
    } else {
        return true;
    }
    return false;
}

void JorPeekBuffer::Remove(int slot) {
    std::move(m_Peek.begin() + slot + 1, m_Peek.begin() + iPeekNum, m_Peek.begin() + slot);
    m_Peek[--iPeekNum] = {};
}
