#include "renderer/model/model_image.h"

#include <algorithm>
#include <cstring>

#include "renderer/model/model_check.h"
#include "renderer/model/model_layout.h"

namespace {

class ReadStream final : public AgModelStream {
public:
    explicit ReadStream(std::span<const std::uint8_t> file) : file_(file) {}

    std::optional<std::size_t> Claim(std::uint64_t size) override {
        if (size > file_.size() - claimed_) return std::nullopt;
        claimed_ += size;
        return claimed_ - size;
    }

    void Transfer(std::size_t offset, void* value, std::size_t size) override {
        std::memcpy(value, file_.subspan(offset, size).data(), size);
    }

private:
    std::span<const std::uint8_t> file_;
    std::size_t claimed_ = 0;
};

float LatestKeyTime(AgEnvelopes envelopes) {
    float latest = 0;
    for (const AgEnvelope& envelope : envelopes) {
        for (const AgKey& key : envelope.keys) latest = std::max(latest, key.time);
    }
    return latest;
}

std::shared_ptr<AgModelImage> Load(std::span<const std::uint8_t> file, bool prebuilt) {
    auto image = std::make_shared<AgModelImage>();
    image->prebuilt = prebuilt;
    ReadStream stream(file);
    if (!agTransferModelImage(stream, *image) || agFindModelFault(*image)) return nullptr;
    image->frameCount = LatestKeyTime(image->envelopes);
    return image;
}

}  // namespace

std::shared_ptr<AgModelImage> agRelocateModelImage(std::span<const std::uint8_t> file) {
    return Load(file, false);
}

std::shared_ptr<AgModelImage> agRelocatePrebuiltModelImage(std::span<const std::uint8_t> file) {
    return Load(file, true);
}
