#include "content/interface/controls.h"
#include "content/interface/interface.h"
#include "content/interface/screen.h"

namespace content {

void AddControlHelp(DataSet& data) {
    using namespace palette;
    // To the right of the buttons that ask whether to quit, and below the one that returns.
    constexpr float kLeft = 546, kRight = 790, kTop = 84, kBottom = 468;
    constexpr float kKeyColumn = kLeft + 14, kActionColumn = kLeft + 126, kRowHeight = 30;
    constexpr std::pair<const char*, const char*> kGestures[] = {
        {"移動キー２回", "走る"}, {"左ドラッグ", "物を動かす"}, {"右ドラッグ", "カメラを回す"},
        {"ホイール", "ズーム"},   {"End", "カメラを背後へ"},
    };
    std::vector<Control> controls = kBasicControls;
    controls.insert(controls.begin() + 1, {{"A", "W", "S", "D"}, "移動"});

    Canvas canvas = ScreenCanvas();
    const Shape panel = Rectangle({kLeft, kTop}, {kRight, kBottom}, 10);
    canvas.Fill(panel, WithAlpha(kInk, 0.82f)).Fill(Outline(panel, 2), kMist);
    const Point heading{(kLeft + kRight) / 2, kTop};
    PaintEdged(canvas, Plate(heading, 130, 28), kLightTeal);
    canvas.Fill(Text("操作説明", heading, 18), kInk);

    float y = kTop + 10;
    const auto paintAction = [&](std::string_view action) {
        canvas.Fill(Text(action, {kActionColumn, y}, 15, Align::Left), kWhite);
    };
    for (const Control& control : controls) {
        y += kRowHeight;
        PaintKeys(canvas, control.keys, {kKeyColumn, y}, 23);
        paintAction(control.action);
    }
    y += kRowHeight / 2;
    canvas.Fill(Line({kKeyColumn, y + 8}, {kRight - 14, y + 8}, 2), kSlate);
    for (const auto& [gesture, action] : kGestures) {
        y += kRowHeight;
        canvas.Fill(Text(gesture, {kKeyColumn, y}, 15, Align::Left), kAmber);
        paintAction(action);
    }

    Screen screen;
    screen.AddLayer(canvas);
    screen.Write(data, "KEY_INFO");
}

}  // namespace content
