#include "content/interface/screen.h"

#include <utility>

namespace content {
namespace {

// At 60 frames a second. The next screen waits for a fade.
constexpr int kFadeFrames = 16;
constexpr int kIdleFrames = 160;

AgsLook IdleLook(AgsPoint place, Screen::Motion motion) {
    constexpr int kQuarter = kIdleFrames / 4;
    AgsLook look{.position = place};
    if (motion == Screen::Motion::Blink)
        look.colour = Opacity({{0, 1}, {kQuarter, 0.35f}, {2 * kQuarter, 1}, {3 * kQuarter, 0.35f}, {kIdleFrames, 1}});
    if (motion == Screen::Motion::Float)
        look.position = PointKeys{{0, place}, {2 * kQuarter, {place.x, place.y - 8}}, {kIdleFrames, place}};
    return look;
}

}  // namespace

void Screen::AddLayer(const Canvas& canvas, Motion motion) {
    layers_.push_back({set_.Cut(canvas), motion});
}

void Screen::AddFigures(const std::vector<std::string>& names, const DigitSize& size, Point left) {
    AgsRect place{static_cast<int>(left.x), static_cast<int>(left.y) - size.height / 2, size.width, size.height};
    for (const std::string& name : names) {
        markers_.push_back({name, place});
        place.x += size.width + size.gap;
    }
}

void Screen::AddClock(Canvas& canvas, const DigitSize& size, Point left) {
    const auto pairWidth = static_cast<float>(2 * size.width + size.gap);
    const auto colonWidth = static_cast<float>(size.width) * 5 / 8;
    bool first = true;
    for (const char* name : {"TIME_M10", "TIME_S10", "TIME_SS10"}) {
        if (!std::exchange(first, false)) {
            const Shape colon = Headline(":", {left.x - colonWidth / 2, left.y}, size.figureHeight);
            PaintEdged(canvas, colon, palette::kWhite, size.edge);
        }
        AddFigures({name}, size, left);
        markers_.back().place.width = static_cast<int>(pairWidth);
        left.x += pairWidth + colonWidth;
    }
}

void Screen::Write(DataSet& data, const std::string& stem) const {
    PictureSet set = set_;
    for (AgsComposer animation : {Fade("OPEN", 0, 1), Idle(), Fade("CLOSE", 1, 0)}) {
        AddMarkers(animation);
        set.Add(animation);
    }
    set.Write(data, stem);
}

AgsComposer Screen::Fade(std::string name, float from, float to) const {
    AgsComposer animation(std::move(name), kFadeFrames);
    for (const Layer& layer : layers_) {
        animation.AddPicture(layer.cutout.picture,
                             {.position = layer.cutout.place, .colour = Opacity({{0, from}, {kFadeFrames - 1, to}})});
    }
    return animation;
}

AgsComposer Screen::Idle() const {
    AgsComposer animation("NOMAL", kIdleFrames);
    for (const Layer& layer : layers_)
        animation.AddPicture(layer.cutout.picture, IdleLook(layer.cutout.place, layer.motion));
    return animation;
}

void Screen::AddMarkers(AgsComposer& animation) const {
    for (const Marker& marker : markers_) animation.AddMarker(marker.name, marker.place);
}

}  // namespace content
