#include "media/sound/group.h"

#include "media/sound/log.h"

void UvsoundGroup::ForEachChannel(auto action) const {
    if (number_ == kUvsoundNoGroup) return UvsoundLog(UvsoundLogLevel::Errors, "サウンドシステムの取得に失敗しました");
    for (UvsoundChannel& channel : pool_) {
        if (channel.GroupNumber() == number_) action(channel);
    }
}

void UvsoundGroup::Create(std::uint8_t number, const UvsoundFader& master, std::span<UvsoundChannel> pool) {
    Destroy();
    UvsoundLog(UvsoundLogLevel::Details, "☆☆☆☆サウンドグループNo.%02dを作成します。", number);
    fader_.Reset(&master);
    number_ = number;
    pool_ = pool;
}

void UvsoundGroup::Destroy() {
    UvsoundLog(UvsoundLogLevel::Details, "☆☆☆☆サウンドグループNo.%dを廃棄します。", number_);
    fader_.Reset(nullptr);
    holdCount_ = 0;
    number_ = kUvsoundNoGroup;
    pool_ = {};
}

UvsoundChannel* UvsoundGroup::GetChannel(std::size_t index) const {
    for (UvsoundChannel& channel : pool_) {
        if (channel.GroupNumber() == number_ && index-- == 0) return &channel;
    }
    return nullptr;
}

void UvsoundGroup::Pause(UvsoundPauseMode mode) {
    UvsoundLog(UvsoundLogLevel::Details, "サウンドグループNo.%02dを一時停止します。 flag = %d", number_,
               static_cast<int>(mode));
    ForEachChannel([&](UvsoundChannel& channel) { channel.Pause(mode); });
}

void UvsoundGroup::StopAll() {
    ForEachChannel([](UvsoundChannel& channel) { channel.Stop(); });
}

void UvsoundGroup::ReleaseAll() {
    ForEachChannel([](UvsoundChannel& channel) { channel.Release(); });
}

bool UvsoundGroup::Unhold() {
    if (--holdCount_ >= 0) return true;
    ++holdCount_;
    UvsoundLog(UvsoundLogLevel::Errors, "サウンドグループNo.%02dのオブジェクトの整合性が失われました。 ", number_);
    return false;
}
