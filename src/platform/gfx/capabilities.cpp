#include "platform/gfx/capabilities.h"

namespace gfx {

bool IsFormatSupported(Format format, FormatUse use) {
    switch (use) {
        case FormatUse::Sample:
        case FormatUse::Filter: return BytesPerTexel(format) != 0;
        case FormatUse::RenderTarget:
        case FormatUse::Blend:
            return format == Format::A8R8G8B8 || format == Format::X8R8G8B8 || format == Format::A16B16G16R16F ||
                   format == Format::R16F || format == Format::R32F;
        case FormatUse::DepthStencil: return format == Format::D24S8;
    }
    return false;
}

}  // namespace gfx
