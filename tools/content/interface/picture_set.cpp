#include "content/interface/picture_set.h"

#include <cstring>

#include "content/formats/ags/ags_writer.h"

namespace content {
namespace {

AgsRect PaintedPart(const Canvas& canvas) {
    int left = canvas.Width(), top = canvas.Height(), right = 0, bottom = 0;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (canvas.At(x, y).w <= 0) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = y + 1;
        }
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace

ColourKeys Opacity(std::initializer_list<std::pair<int, float>> keys) {
    ColourKeys colours;
    for (const auto& [frame, opacity] : keys) colours.push_back({frame, {1, 1, 1, opacity}});
    return colours;
}

Cutout PictureSet::Cut(const Canvas& canvas) {
    const AgsRect part = PaintedPart(canvas);
    const Bytes bytes = Canvas(part.width, part.height).Draw(canvas, -part.x, -part.y).Bgra();
    std::vector<gfx::Argb> pixels(bytes.size() / sizeof(gfx::Argb));
    std::memcpy(pixels.data(), bytes.data(), bytes.size());
    return {pictures_.AddPicture(part.width, part.height, pixels),
            {static_cast<float>(part.x), static_cast<float>(part.y)}};
}

void PictureSet::Write(DataSet& data, const std::string& stem) const {
    data["image/ags/" + stem + ".AGS"] = WriteAgs(animations_);
    data["image/ags/" + stem + ".vmt"] = WriteVmt(pictures_);
}

}  // namespace content
