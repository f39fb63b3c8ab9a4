#include "content/interface/interface.h"
#include "content/interface/picture_set.h"
#include "content/interface/style.h"

namespace content {
namespace {

using namespace palette;

struct Button {
    const char* stem;
    const char* label;
    Point centre;
    float width = 260;
    float height = 44;
};

/// Those of one screen run from top to bottom in the order of the arrow keys. The labels of the last two are the
/// whole of the question whether to quit, which has no picture of its own.
constexpr Button kButtons[] = {
    {"TITLE_MENU_STARTGAME", "ゲームスタート", {kScreenMiddle, 392}},
    {"TITLE_MENU_AUTODEMO", "オートデモ", {kScreenMiddle, 450}},
    {"TITLE_MENU_EXIT", "終了", {kScreenMiddle, 508}},
    {"TITLE_MENU_BATTLE", "ネット対戦", {kScreenMiddle, 334}},
    {"AUTODEMO_RETURN", "もどる [Q]", {728, 30}, 112, 30},
    {"AUTODEMO_MENU_CANCEL", "ゲームをつづける", {kScreenMiddle, 270}},
    {"AUTODEMO_MENU_EXIT", "やめてタイトルへ", {kScreenMiddle, 330}},
};

struct Face {
    Colour top, bottom, rim, label;
    bool pointer = false;
};

constexpr Face kResting{kSlate, kDeepSlate, kMist, kCream};
constexpr Face kFocused{kAmber, kOrange, kWhite, kInk, true};
constexpr Face kLit{kCream, kAmber, kWhite, kInk, true};

/// Every face covers the same area, which is where the button can be clicked.
Canvas PaintButton(const Button& button, const Face& face) {
    Canvas canvas = ScreenCanvas();
    const Shape plate = Plate(button.centre, button.width, button.height);
    canvas.Fill(Moved(Grown(plate, 1), {0, 3}), WithAlpha(kInk, 0.4f), 4);
    PaintEdged(canvas, plate, face.rim, 1.5f);
    canvas.Fill(Grown(plate, -2), Downward(plate, face.top, face.bottom));
    canvas.Fill(Text(button.label, button.centre, button.height / 2), face.label);
    if (face.pointer) {
        const float size = button.height / 6, y = button.centre.y;
        const float x = button.centre.x - button.width / 2 + button.width / 15;
        canvas.Fill(Polygon({{x, y - size}, {x + 1.4f * size, y}, {x, y + size}}), face.label);
    }
    return canvas;
}

void AddButton(DataSet& data, const Button& button) {
    PictureSet set;
    const Cutout resting = set.Cut(PaintButton(button, kResting));
    const Cutout focused = set.Cut(PaintButton(button, kFocused));
    const Cutout lit = set.Cut(PaintButton(button, kLit));

    using Layers = std::vector<std::pair<Cutout, ColourKeys>>;
    const auto add = [&set](const char* name, int frames, const Layers& layers) {
        AgsComposer animation(name, frames);
        for (const auto& [face, colour] : layers)
            animation.AddPicture(face.picture, {.position = face.place, .colour = colour});
        set.Add(animation);
    };
    add("OPEN", 12, {{resting, Opacity({{0, 0}, {11, 1}})}});
    add("NOMAL", 60, {{resting, {}}});
    add("CLOSE", 12, {{resting, Opacity({{0, 1}, {11, 0}})}});
    add("PUSH", 20, {{lit, Opacity({{0, 1}, {4, 0.4f}, {8, 1}, {19, 0}})}});
    add("MOVER", 60, {{focused, {}}, {lit, Opacity({{0, 0}, {30, 0.4f}, {59, 0}})}});
    add("NOT FOCUS", 60, {{resting, Opacity({{0, 0.45f}})}});
    set.Write(data, button.stem);
}

}  // namespace

void AddButtons(DataSet& data) {
    for (const Button& button : kButtons) AddButton(data, button);
}

}  // namespace content
