#include "content/interface/interface.h"
#include "content/interface/screen.h"
#include "content/interface/title_scene.h"

namespace content {

void AddTitle(DataSet& data) {
    using namespace palette;
    Canvas scene = PaintTitleScene();
    PaintLogo(scene, {kScreenMiddle, 108}, 100);
    PaintEdged(scene, Plate({kScreenMiddle, 194}, 330, 30), kDeepSlate);
    scene.Fill(Text("つかんで、なげて、うちくだけ！", {kScreenMiddle, 194}, 19), kCream);

    Canvas hint = ScreenCanvas();
    hint.Fill(Text("↑↓ でえらんで Enter ／ クリック", {kScreenMiddle, 564}, 16), kDeepSlate);

    Screen screen;
    screen.AddLayer(scene);
    screen.AddLayer(hint, Screen::Motion::Blink);
    screen.Write(data, "TITLE_SCREEN");
}

}  // namespace content
