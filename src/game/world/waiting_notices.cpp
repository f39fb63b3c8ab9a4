#include "game/world/waiting_notices.h"

#include <cmath>

#include "core/app/kr_frame.h"
#include "ui2d/text/debug_text.h"

namespace {

constexpr double kPatienceSeconds = 120.0;
constexpr int kLayer = 10;
constexpr DebugColour kWhite{255, 255, 255, 255};
constexpr DebugColour kOrange{255, 127, 0, 255};
constexpr int kFirstMarkOffset = 120;
constexpr int kMarkSpacing = 16;

constexpr std::u16string_view kPleaseWait = u"他のプレイヤーの起動準備が終わるまで、しばらくお待ちください";
constexpr std::u16string_view kWarning =
    u"【ご注意事項】\n"
    u"対戦相手のクライアントが起動に失敗した可能性があります\n"
    u"対戦相手が正常に起動しない場合、通信対戦版ではゲームを開始することが出来ません。\n"
    u"起動時間はご使用のマシンによって異なります。しばらく経っても開始しない場合は、\n"
    u"アプリケーションを終了して下さい";

/// The point at those shares of the screen's width and height.
platform::Point ScreenPoint(double x, double y) {
    const KrFrame* frame = GetKrFrame();
    const platform::Extent screen = frame != nullptr ? frame->GetClientSize() : platform::Extent{800, 600};
    return {static_cast<int>(std::lround(screen.width * x)), static_cast<int>(std::lround(screen.height * y))};
}

}  // namespace

void DrawWaitingText(double secondsWaited) {
    const platform::Point at = ScreenPoint(0.5, 2.0 / 3.0);
    if (secondsWaited > kPatienceSeconds) return DrawTextDebugFW(at.x, at.y, kOrange, true, kLayer, kWarning);

    const int grey = static_cast<int>((std::sin(secondsWaited) + 1.0) / 2.0 * 255.0);
    DrawTextDebugFW(at.x, at.y, {grey, grey, grey, 255}, true, kLayer, kPleaseWait);
}

void DrawJoiningPanel(int awaited, int arrived) {
    const platform::Point at = ScreenPoint(0.3, 0.473333);
    DrawTextDebugFW(at.x, at.y, kWhite, false, kLayer, u"参加者起動中");
    for (int i = 0; i < awaited; ++i) {
        const int x = at.x + kFirstMarkOffset + kMarkSpacing * i;
        DrawTextDebugFW(x, at.y, kWhite, false, kLayer, i < arrived ? u"●" : u"○");
    }
}
