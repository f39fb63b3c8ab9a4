#include "content/formats/model/model_writer.h"

#include <cstring>
#include <stdexcept>

#include "renderer/model/model_check.h"
#include "renderer/model/model_layout.h"

namespace content {
namespace {

struct WriteStream final : AgModelStream {
    std::optional<std::size_t> Claim(std::uint64_t size) override {
        file.resize(file.size() + size);
        return file.size() - size;
    }

    void Transfer(std::size_t offset, void* value, std::size_t size) override {
        std::memcpy(&file[offset], value, size);
    }

    Bytes file;
};

}  // namespace

Bytes WriteModel(const AgModelImage& image) {
    if (const std::optional<std::string> fault = agFindModelFault(image)) throw std::invalid_argument(*fault);
    return WriteUncheckedModel(image);
}

Bytes WriteUncheckedModel(AgModelImage image) {
    WriteStream stream;
    if (!agTransferModelImage(stream, image)) {
        throw std::invalid_argument("a name is too long, or a material has too many layers");
    }
    return std::move(stream.file);
}

}  // namespace content
