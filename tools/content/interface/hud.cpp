#include "content/interface/controls.h"
#include "content/interface/interface.h"
#include "content/interface/screen.h"

namespace content {
namespace {

using namespace palette;

constexpr float kTopRow = 30;

/// A reminder of the keys, on a shade that also sets off the tutorial's line above it.
Canvas PaintFooter() {
    constexpr float kTop = 534, kRow = 585;
    Canvas canvas = ScreenCanvas([](Point p) { return WithAlpha(kInk, 0.55f * SmoothStep(kTop, kTop + 18, p.y)); });
    float x = 128;
    for (const Control& control : kBasicControls) {
        const Shape action =
            Text(control.action, {PaintKeys(canvas, control.keys, {x, kRow}, 19) + 3, kRow}, 14, Align::Left);
        canvas.Fill(action, kCream);
        x = action.max.x + 21;
    }
    return canvas;
}

Screen GameHud() {
    Screen screen;
    Canvas canvas = ScreenCanvas();
    PaintTag(canvas, "TIME", {48, kTopRow}, 24, kLightTeal);
    screen.AddClock(canvas, kSmallDigits, {90, kTopRow});
    PaintTag(canvas, "REST", {kScreenMiddle - 32, kTopRow}, 24, kAmber);
    screen.AddFigures({"REST"}, kHugeDigits, {kScreenMiddle + 2, kTopRow + 6});
    screen.AddLayer(canvas);
    return screen;
}

Screen DemoHud() {
    Screen screen;
    Canvas canvas = ScreenCanvas();
    PaintTag(canvas, "FPS", {48, kTopRow}, 24, kLightTeal);
    screen.AddFigures({"FPS_S100", "FPS_S10", "FPS_S01"}, kSmallDigits, {90, kTopRow});
    PaintTag(canvas, "LAST", {48, kTopRow + 34}, 24, kMist);
    screen.AddFigures({"LASTFPS_S100", "LASTFPS_S10", "LASTFPS_S01"}, kSmallDigits, {90, kTopRow + 34});
    screen.AddLayer(canvas);

    Canvas banner = ScreenCanvas();
    PaintTag(banner, "AUTO DEMO", {kScreenMiddle, kTopRow}, 32, kAmber);
    screen.AddLayer(banner, Screen::Motion::Blink);
    return screen;
}

/// Floats above a character. Frame n shows a life of n.
void AddLifeGauge(DataSet& data) {
    constexpr int kFull = 100;
    constexpr float kWidth = 64, kHeight = 10;
    const auto blank = [] { return Canvas(static_cast<int>(kWidth), static_cast<int>(kHeight)); };
    const auto tint = [](const Colour& c) { return gfx::Color{c.x, c.y, c.z, c.w}; };
    const Shape frame = Rectangle({0, 0}, {kWidth, kHeight}, 4), bar = Grown(frame, -2);

    PictureSet set;
    const Cutout back = set.Cut(blank().Fill(frame, WithAlpha(kInk, 0.85f)));
    const Cutout fill = set.Cut(blank().Fill(bar, Downward(bar, Rgb(0xFFFFFF), Rgb(0xC8C8C8))));
    const auto width = static_cast<float>(fill.picture.width), height = static_cast<float>(fill.picture.height);

    AgsComposer animation("LIFE", kFull + 1);
    animation.AddPicture(back.picture, {.position = back.place});
    animation.AddPicture(
        fill.picture, {.position = fill.place,
                       .colour = ColourKeys{{20, tint(Rgb(0xFF4530))}, {45, tint(kAmber)}, {70, tint(Rgb(0x3CE6D2))}},
                       .cropMax = PointKeys{{0, {0, height}}, {kFull, {width, height}}}});
    set.Add(animation);
    set.Write(data, "Gage");
}

}  // namespace

void AddHud(DataSet& data) {
    // A network game has its chat where the footer would be.
    Screen game = GameHud();
    game.Write(data, "GAMEMODE");
    game.AddLayer(PaintFooter());
    game.Write(data, "GAMEMODE_");

    DemoHud().Write(data, "AUTODEMO");
    AddLifeGauge(data);
}

}  // namespace content
