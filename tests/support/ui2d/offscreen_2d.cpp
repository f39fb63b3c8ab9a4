#include "support/ui2d/offscreen_2d.h"

#include "core/util/byte_writer.h"
#include "renderer/core/renderer_state.h"
#include "ui2d/draw/yat_draw.h"
#include "ui2d/virtual_screen/virtual_screen.h"

namespace test {

Offscreen2d::Offscreen2d(int width, int height) : device_(width, height) {
    std::filesystem::create_directory(installation_ / "QX");
    installation_.Enter("QX");
    agState().device = &*device_;
    yatDraw_Init();
}

Offscreen2d::~Offscreen2d() {
    yatDraw_Cleanup();
    yatResetSpriteQueue();
    agState().device = nullptr;
    SetScreenScaleX(1);
    SetScreenScaleY(1);
}

void Offscreen2d::WriteData(const std::string& name, ByteSpan bytes) const {
    installation_.Write("data/" + name, bytes);
}

void Offscreen2d::WriteTga(const std::string& name, int width, int height,
                           const std::function<gfx::Argb(int x, int y)>& pixelAt) const {
    constexpr std::uint8_t kTrueColour = 2, kBitsPerPixel = 32, kTopDownWithAlpha = 0x28;
    ByteWriter out;
    out.WriteAt(2, kTrueColour);
    out.PadTo(12);
    out.U16(static_cast<std::uint16_t>(width));
    out.U16(static_cast<std::uint16_t>(height));
    out.U8(kBitsPerPixel);
    out.U8(kTopDownWithAlpha);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) out.U32(pixelAt(x, y));
    }
    WriteData(name, out.View());
}

gfx::Image Offscreen2d::Flush(gfx::Argb background) const {
    device_->Fill(device_->BackBuffer(), background);
    yatDraw_FlushFrame();
    return device_.ReadBack();
}

}  // namespace test
