#include "media/sound/voice/file_stream_voice.h"

#include <utility>

#include "media/sound/voice/factories.h"

namespace {

UvsoundStreamHeader ReadStreamHeader(ByteReader in) {
    UvsoundStreamHeader header;
    in.Seek(UvsoundStreamHeader::kLoopPointsOffset);
    header.loop = {in.U32(), in.U32()};
    in.Seek(UvsoundStreamHeader::kKindOffset);
    header.kind = in.Read<UvsoundStreamKind>();
    return header;
}

}  // namespace

bool UvsoundFileStreamVoice::OpenFile(UvsoundDevice& device, UvFileHandle file, bool is3D) {
    device_ = &device;
    is3D_ = is3D;
    view_ = UvFile_Duplicate(file);
    if (std::cmp_not_equal(UvFile_Read(view_.get(), header_.data(), UvsoundStreamHeader::kSize), header_.size()))
        return false;

    const bool headerReady = UvFile_IsInMemory(view_.get());
    SetState(headerReady ? UvsoundState::Opened : UvsoundState::Prepared);
    return !headerReady || OpenStream();
}

/// Makes the inner voice from the header that has been read, and tells it what this voice knows.
bool UvsoundFileStreamVoice::OpenStream() {
    const UvOwnedFile view = std::move(view_);
    if (UvFile_GetLoadedSize(view.get()) != header_.size()) return false;
    const UvsoundStreamHeader header = ReadStreamHeader(ByteReader(header_));
    if (!loop_.AreGiven()) loop_ = header.loop;

    UvOwnedFile data(UvFile_OpenView(view.get(), UvsoundStreamHeader::kDataOffset, kUvFileToEnd));
    inner_ = CreateStreamVoice(*device_, std::move(data), header.kind, is3D_);
    if (!inner_) return false;

    inner_->SetVolume(Volume());
    inner_->SetPan(Pan());
    if (position_) inner_->SetPosition(*position_);
    if (loop_.AreGiven()) inner_->SetLoopPoints(loop_.start, loop_.end);
    return true;
}

void UvsoundFileStreamVoice::FinishOpening() {
    const bool stopped = GetState() == UvsoundState::Stopped;
    const bool paused = GetState() == UvsoundState::Paused;
    const UvsoundFader* fader = std::exchange(pendingPlay_, nullptr);
    if (!OpenStream()) {
        if (!stopped) SetState(fader ? UvsoundState::Ended : UvsoundState::Opened);
    } else if (stopped) {
        inner_->Stop();
    } else {
        if (fader) inner_->Play(*fader);
        if (paused) inner_->Pause(true);
    }
}

void UvsoundFileStreamVoice::Update() {
    if (IsAwaitingHeader() && UvFile_GetState(view_.get()) != UvFileState::Reading) FinishOpening();
    if (!inner_ || GetState() == UvsoundState::Opened) return;

    inner_->SetLoopCount(GetLoopCount());
    inner_->Update();
    SetLoopsDone(inner_->GetLoopsDone());
    SetState(inner_->GetState());
}

bool UvsoundFileStreamVoice::Follow(bool answer) {
    SetState(inner_->GetState());
    return answer;
}

bool UvsoundFileStreamVoice::Play(const UvsoundFader& fader) {
    if (inner_) return Follow(inner_->Play(fader));
    if (!IsAwaitingHeader()) return false;
    pendingPlay_ = &fader;
    SetState(UvsoundState::Prepared);
    return true;
}

bool UvsoundFileStreamVoice::Stop() {
    if (inner_) return Follow(inner_->Stop());
    pendingPlay_ = nullptr;
    SetState(UvsoundState::Stopped);
    return true;
}

bool UvsoundFileStreamVoice::Pause(bool pause) {
    if (inner_) return Follow(inner_->Pause(pause));
    if (IsAwaitingHeader()) SetState(pause ? UvsoundState::Paused : UvsoundState::Prepared);
    return true;
}

void UvsoundFileStreamVoice::SetVolume(float volume) {
    UvsoundVoice::SetVolume(volume);
    if (inner_) inner_->SetVolume(volume);
}

void UvsoundFileStreamVoice::SetPan(float pan) {
    UvsoundVoice::SetPan(pan);
    if (inner_) inner_->SetPan(pan);
}

bool UvsoundFileStreamVoice::SetPosition(const Vec4& position) {
    position_ = position;
    return inner_ && inner_->SetPosition(position);
}

bool UvsoundFileStreamVoice::SetLoopPoints(std::uint32_t start, std::uint32_t end) {
    loop_ = {start, end};
    return !inner_ || Follow(inner_->SetLoopPoints(start, end));
}
