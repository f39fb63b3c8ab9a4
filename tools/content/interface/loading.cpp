#include <cmath>

#include "content/interface/controls.h"
#include "content/interface/interface.h"
#include "content/interface/picture_set.h"
#include "content/interface/style.h"
#include "content/interface/title_scene.h"

namespace content {
namespace {

using namespace palette;

constexpr Point kBarCentre{kScreenMiddle, 520};
constexpr float kBarWidth = 520, kBarHeight = 14;

Colour Stripes(Point p) {
    const Colour base = Mix(Mix(kSlate, kDeepSlate, 0.55f), kInk, p.y / kScreenHeight);
    return Shaded(base, 1 + 0.07f * SmoothStep(-0.05f, 0.05f, std::sin((p.x + 0.2f * p.y) / 14)));
}

Canvas PaintBackdrop() {
    Canvas canvas = ScreenCanvas(Stripes);
    PaintLogo(canvas, {kScreenMiddle, 96}, 64);
    canvas.Fill(Text("ボールをつかんで投げ、モノリスをくだこう。", {kScreenMiddle, 178}, 22), kCream);
    canvas.Fill(Rectangle({220, 218}, {580, 432}, 12), WithAlpha(kInk, 0.6f));
    float y = 249;
    for (const Control& control : kBasicControls) {
        PaintKeys(canvas, control.keys, {250, y}, 28);
        canvas.Fill(Text(control.action, {404, y}, 20, Align::Left), kWhite);
        y += 38;
    }
    return canvas;
}

/// Frame n shows n per cent.
void AddProgressBar(DataSet& data) {
    constexpr int kFull = 100;
    const float left = kBarCentre.x - kBarWidth / 2;
    const Shape bar = Plate(kBarCentre, kBarWidth, kBarHeight);

    Canvas track = ScreenCanvas();
    track.Fill(Grown(bar, 4), kSlate).Fill(Grown(bar, 2), kInk);
    track.Fill(Leaning(Headline("NOW LOADING", {left, kBarCentre.y - 34}, 18, Align::Left)), kLightTeal);
    Canvas ball = ScreenCanvas();
    PaintBall(ball, {left, kBarCentre.y}, 15);

    PictureSet set;
    const Cutout back = set.Cut(track), head = set.Cut(ball);
    const Cutout fill = set.Cut(ScreenCanvas().Fill(bar, Downward(bar, kLightTeal, kTeal)));
    const auto width = static_cast<float>(fill.picture.width), height = static_cast<float>(fill.picture.height);
    for (const char* name : {"OPEN", "NOMAL"}) {
        AgsComposer animation(name, kFull + 1);
        animation.AddPicture(back.picture, {.position = back.place});
        animation.AddPicture(
            fill.picture, {.position = fill.place, .cropMax = PointKeys{{0, {0, height}}, {kFull, {width, height}}}});
        animation.AddPicture(
            head.picture, {.position = PointKeys{{0, head.place}, {kFull, {head.place.x + kBarWidth, head.place.y}}}});
        set.Add(animation);
    }
    set.Write(data, "LOADING");
}

}  // namespace

void AddLoading(DataSet& data) {
    data["media/texture/loading01.tga"] = PaintBackdrop().Tga();
    AddProgressBar(data);
}

}  // namespace content
