#include "media/sound/bank/gsd_bank.h"

#include <new>

#include "media/sound/wave/wave_source.h"

bool GsdBank::Load(UvFileHandle file, UvsoundDevice& device, ReleaseHandler onRelease) {
    if (!file) return false;
    const auto guard = lock_.Create();
    device_ = &device;
    onRelease_ = std::move(onRelease);
    buildMode_ = GsdBuildMode::None;
    view_ = UvFile_Duplicate(file);

    const std::uint32_t size = UvFile_GetSize(view_.get()) - UvFile_Tell(view_.get());
    if (size == 0) {
        Fail();
    } else if (!StartReading(size)) {
        view_.reset();
        lock_.Destroy();
        return false;
    } else if (ParseHeader(UvFile_GetLoadedSize(view_.get()))) {
        phase_ = Phase::Loading;
    } else {
        Fail();
    }
    return true;
}

bool GsdBank::StartReading(std::uint32_t size) {
    if (UvFile_IsInMemory(view_.get())) {
        data_ = {static_cast<std::uint8_t*>(UvFile_GetBuffer(view_.get(), size)), size};
        return true;
    }
    ownData_.reset(yatAlloc(size, common::kHookAlignment));
    if (!ownData_) return false;
    data_ = {static_cast<std::uint8_t*>(ownData_.get()), size};
    UvFile_Read(view_.get(), data_.data(), size);
    return true;
}

void GsdBank::LoadStep() {
    if (phase_ != Phase::Loading) return;
    const auto guard = lock_.TryWait();
    if (!guard || phase_ != Phase::Loading) return;

    if (view_) {
        // In this order: once the read is seen to be over, the count is final.
        const bool readOver = UvFile_GetState(view_.get()) != UvFileState::Reading;
        const std::size_t arrived = UvFile_GetLoadedSize(view_.get());
        if ((readOver && arrived < data_.size()) || !ParseHeader(arrived)) return Fail();
        if (arrived == data_.size()) view_.reset();
    }
    Build();
}

/// False when the bank is bad; true also while too little has arrived to tell.
bool GsdBank::ParseHeader(std::size_t arrived) {
    if (layout_) return true;
    const ByteSpan bytes = data_.first(arrived);
    if (arrived < GsdHeaderBytesNeeded(bytes)) return arrived < data_.size();
    layout_ = ParseGsdLayout(bytes, data_.size());
    return layout_.has_value();
}

void GsdBank::Fail() {
    view_.reset();
    layout_.reset();
    phase_ = Phase::Failed;
}

bool GsdBank::SetBuildMode(GsdBuildMode mode) {
    const auto guard = lock_.Wait();
    if (!guard || (mode != GsdBuildMode::AllAtOnce && mode != GsdBuildMode::WhenPlayed)) return false;
    if (phase_ != Phase::Loading) return true;
    buildMode_ = mode;
    Build();
    return true;
}

void GsdBank::Build() {
    if (view_ || buildMode_ == GsdBuildMode::None) return;
    if (buildMode_ == GsdBuildMode::AllAtOnce) BuildWaveBuffers();
    phase_ = Phase::Built;
}

void GsdBank::BuildWaveBuffers() {
    try {
        builtWaves_.reserve(layout_->waves.size());
    } catch (const std::bad_alloc&) {
        return;  // No wave has a buffer then, and the bank plays nothing.
    }
    for (std::uint32_t wave = 0; wave < layout_->waves.size(); ++wave)
        builtWaves_.push_back(BuildWaveBuffer(wave, false));
}

void GsdBank::Release() {
    const auto guard = lock_.Wait();
    if (!guard) return;
    // Without its lock the bank makes no more voices. The handler takes the channels' locks, which come before it.
    phase_ = Phase::Releasing;
    lock_.Destroy();
    view_.reset();
    if (onRelease_) onRelease_(*this);

    builtWaves_.clear();
    layout_.reset();
    data_ = {};
    ownData_.reset();
    phase_ = Phase::Free;
}

std::uint32_t GsdBank::GetHeaderWord(std::size_t offset) {
    const auto guard = lock_.Wait();
    return guard && layout_ ? GsdWordAt(data_.first(gsd::kHeaderSize), offset) : 0;
}

std::optional<GsdCommandList> GsdBank::Commands(std::uint32_t sound) const {
    if (sound >= layout_->sounds.size()) return std::nullopt;
    return GsdCommandList(data_.subspan(layout_->sounds[sound].offset, layout_->sounds[sound].size));
}

ByteSpan GsdBank::WaveImage(std::uint32_t wave) const {
    if (wave >= layout_->waves.size() || !layout_->wavesAreRiff) return {};
    return data_.subspan(layout_->waves[wave].offset, layout_->waves[wave].size);
}

const UvsoundBuffer* GsdBank::BuiltWave(std::uint32_t wave) const {
    return wave < builtWaves_.size() ? builtWaves_[wave].get() : nullptr;
}

std::unique_ptr<UvsoundBuffer> GsdBank::GetWaveBuffer(std::uint32_t wave, bool is3D) const {
    return buildMode_ == GsdBuildMode::AllAtOnce ? device_->DuplicateBuffer(BuiltWave(wave))
                                                 : BuildWaveBuffer(wave, is3D);
}

std::unique_ptr<UvsoundBuffer> GsdBank::BuildWaveBuffer(std::uint32_t wave, bool is3D) const {
    UvWaveSource source;
    if (!source.OpenFromMemory(WaveImage(wave))) return nullptr;
    auto buffer = device_->CreateBuffer(source.GetFormat(), source.Seconds(), is3D);
    if (!buffer) return nullptr;

    buffer->Write(source.ReadAll());
    buffer->SetLoopCount(1);
    return buffer;
}
