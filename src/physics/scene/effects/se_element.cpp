#include "physics/scene/effects/se_element.h"

#include "media/sound/uvsound.h"
#include "physics/scene/frames.h"

namespace {

constexpr std::uint32_t kEffectGroup = 0;

}  // namespace

SeElement::SeElement(ByteSpan image) : image_(image.begin(), image.end()) {
    const UvFileHandle file =
        UvFile_Open(UvFileDevice::Memory, image_.data(), static_cast<std::int32_t>(image_.size()));
    bank_ = Uvsound_CreateBank(file);
    UvFile_Close(file);
    if (!Uvsound_BankLoad(bank_, GsdBuildMode::WhenPlayed)) return;
    while (!Uvsound_BankIsReady(bank_)) {
        UvFile_Update();
        Uvsound_Update();
    }
}

SeElement::~SeElement() {
    Uvsound_BankRelease(bank_);
}

void SeElement::Play(std::uint32_t soundNumber, const Vec3& position, float volume) const {
    UvsoundChannel* const channel = Uvsound_PlayBankSound3D(kEffectGroup, bank_, soundNumber);
    Uvsound_ChannelSetPosition(channel, Vec4::From(PhysToRenderPosition(position), 1.0f));
    Uvsound_ChannelSetVolume(channel, volume);
    Uvsound_ChannelStart(channel, /*autoRelease=*/true);
}

SeElement& SeList::CreateSe(ByteSpan image) {
    return AppendNew(std::make_unique<SeElement>(image), "se");
}
