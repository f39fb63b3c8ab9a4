#include "platform/gfx/image.h"

#include "platform/gfx/format.h"

namespace gfx {

Argb Image::ArgbAt(int x, int y) const {
    return ToArgb(At(x, y));
}

}  // namespace gfx
