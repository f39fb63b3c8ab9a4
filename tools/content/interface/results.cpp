#include "content/interface/interface.h"
#include "content/interface/screen.h"

namespace content {
namespace {

using namespace palette;

struct Banner {
    const char* headline;
    const char* message;
    Colour top, bottom;
};

constexpr Banner kCleared{"RESULT", "ステージクリア！ おつかれさまでした", kAmber, kOrange};
constexpr Banner kWon{"YOU WIN!", "あなたの勝ちです！", kAmber, kOrange};
constexpr Banner kLost{"GAME OVER", "また挑戦してください", kWhite, kMist};
constexpr Banner kDemoOver{"DEMO RESULT", "オートデモの計測結果", kWhite, kLightTeal};

/// A band across the screen, ending above the chat and the numbers.
Screen BannerScreen(const Banner& banner) {
    constexpr float kTop = 120, kBottom = 284;
    const Shape band = Rectangle({-10, kTop}, {kScreenWidth + 10, kBottom});
    Canvas back = ScreenCanvas();
    back.Fill(band, Downward(band, WithAlpha(kSlate, 0.85f), WithAlpha(kDeepSlate, 0.92f)));
    back.Fill(Outline(band, 4), banner.bottom);
    back.Fill(Text(banner.message, {kScreenMiddle, kBottom - 30}, 20), kCream);

    Canvas front = ScreenCanvas();
    PaintRaised(front, Leaning(Headline(banner.headline, {kScreenMiddle, kTop + 64}, 68)), banner.top, banner.bottom,
                5);

    Screen screen;
    screen.AddLayer(back);
    screen.AddLayer(front, Screen::Motion::Float);
    return screen;
}

/// Only a game played alone can be left by a key.
Screen WithPrompt(Screen screen) {
    constexpr Point kCentre{kScreenMiddle, 540};
    Canvas canvas = ScreenCanvas();
    canvas.Fill(Plate(kCentre, 320, 32), WithAlpha(kInk, 0.85f));
    canvas.Fill(Text("なにかキーを押すとタイトルへ", kCentre, 18), kCream);
    screen.AddLayer(canvas, Screen::Motion::Blink);
    return screen;
}

constexpr float kTagColumn = 262, kNumberColumn = 332, kTimeRow = 336;

Screen WithTime(Screen screen) {
    Canvas canvas = ScreenCanvas();
    PaintTag(canvas, "TIME", {kTagColumn, kTimeRow}, 36, kLightTeal);
    screen.AddClock(canvas, kLargeDigits, {kNumberColumn, kTimeRow});
    screen.AddLayer(canvas);
    return screen;
}

Screen WithFrameRates(Screen screen) {
    constexpr float kAverageRow = kTimeRow + 64, kLastRow = kAverageRow + 64;
    constexpr float kTensColumn = kNumberColumn + kLargeDigits.width + kLargeDigits.gap;
    Canvas canvas = ScreenCanvas();
    PaintTag(canvas, "FPS", {kTagColumn, kAverageRow}, 36, kAmber);
    screen.AddFigures({"FPS_10", "FPS_01"}, kLargeDigits, {kTensColumn, kAverageRow});
    PaintTag(canvas, "LAST", {kTagColumn, kLastRow}, 36, kMist);
    screen.AddFigures({"LASTFPS_S100", "LASTFPS_S10", "LASTFPS_S01"}, kLargeDigits, {kNumberColumn, kLastRow});
    screen.AddLayer(canvas);
    return screen;
}

}  // namespace

void AddResults(DataSet& data) {
    WithTime(BannerScreen(kCleared)).Write(data, "RESULT");
    BannerScreen(kWon).Write(data, "WIN");
    const Screen lost = BannerScreen(kLost);
    lost.Write(data, "GAMEOVER");
    WithPrompt(lost).Write(data, "GAMEOVER_");
    WithPrompt(WithFrameRates(WithTime(BannerScreen(kDemoOver)))).Write(data, "AUTODEMO_RESULT");
}

}  // namespace content
