#include "platform/gfx/image.h"

#include "platform/gfx/format.h"

namespace gfx {

Argb Image::ArgbAt(int x, int y) const {
    Argb packed = 0;
    EncodeTexel(Format::A8R8G8B8, At(x, y), reinterpret_cast<std::byte*>(&packed));
    return packed;
}

}  // namespace gfx
