#include <benchmark/benchmark.h>

#include "support/window_kit/window_kit_rig.h"

namespace {

/// All that the kit does in a frame for a window with a full log and a scroll bar: input, layout and queuing.
void FrameWithFullLog(benchmark::State& state) {
    constexpr std::size_t kLogLength = 35000;
    std::u16string text;
    while (text.size() < kLogLength) text += u"player：the crate is behind you 後ろに箱があります\n";

    test::WindowKitRig rig;
    CJorWindow& window = rig.AddWindow(0, {.width = 200, .height = 270});
    rig.Skin(window.GetFrame(), {1, 1, 1, 1});
    auto* log = rig.AddPart(window, PartKind::View, 0, {8, 8, 0, 172, 242});
    window.SetText(log, text.c_str());
    window.ScrollTextToEnd(log);
    auto* thumb = rig.AddControl(window, 0, ControlType::TextVerticalThumb, {.width = 11}, log);
    window.SetDragRange_Component_Slider(thumb, {186, 19, 0, 11, 225});

    for (auto _ : state) rig.Frame();
    state.SetLabel("target: 2 ms");
}
BENCHMARK(FrameWithFullLog)->Unit(benchmark::kMillisecond);

}  // namespace
