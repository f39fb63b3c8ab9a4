// The real game's window, sized by a player with the pointer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <thread>
#include <utility>

#include "support/content/installation.h"
#include "support/desktop/child_process.h"
#include "support/desktop/screenshot.h"
#include "support/desktop/xdotool.h"
#include "support/gfx/pictures.h"
#include "support/wait.h"

namespace test {
namespace {

using namespace std::chrono_literals;

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Where the window is on the screen, menu bar included.
Geometry GeometryOf(const std::string& window) {
    Geometry geometry;
    FILE* out = popen(("xwininfo -id " + window).c_str(), "r");
    char line[128];
    while (out && std::fgets(line, sizeof line, out)) {
        std::sscanf(line, " Absolute upper-left X: %d", &geometry.x);
        std::sscanf(line, " Absolute upper-left Y: %d", &geometry.y);
        std::sscanf(line, " Width: %d", &geometry.width);
        std::sscanf(line, " Height: %d", &geometry.height);
    }
    if (out) pclose(out);
    return geometry;
}

/// The share of the pixels below `top` that differ from the first of them: 0 for a plain fill.
double ShareUnlikeFirst(const gfx::Image& image, int top) {
    if (top >= image.height) return 0.0;
    const gfx::Color first = image.At(0, top);
    const auto rows = std::span(image.pixels).subspan(static_cast<std::size_t>(top) * image.width);
    return static_cast<double>(std::ranges::count_if(rows, [&](const gfx::Color& pixel) { return pixel != first; })) /
           static_cast<double>(rows.size());
}

TEST(ZynplayWindow, DraggedEdgeKeepsTheGameFourToThreeAndItsPictureBeforeTheButtonIsLetGo) {
    Installation installation;
    ChildProcess game{{ZYNPLAY, "lb", "rs", "cs", "lbp", "0", "rsp", "0"},
                      {.workingDirectory = installation / "QX", .log = installation / "log"}};
    const std::string window = AwaitWindow("^ZYN DEMO$");
    ASSERT_NE(window, "");
    ASSERT_TRUE(Xdotool("windowactivate --sync " + window));
    const Geometry start = GeometryOf(window);
    const int menuBar = start.height - 600;
    ASSERT_EQ(start.width, 800);
    ASSERT_GT(menuBar, 0);
    // The title first, so that the game has a picture to keep.
    ASSERT_TRUE(WaitUntil([&] { return ShareUnlikeFirst(Screenshot(window), menuBar) > 0.5; }, 30s));

    // The right edge, dragged 320 pixels to the left: without the desktop's help the game would be 480 x 600.
    ASSERT_TRUE(Xdotool("mousemove " + std::to_string(start.x + start.width) + " " +
                        std::to_string(start.y + start.height / 2) + " mousedown 1"));
    for (int step = 0; step < 8; ++step) ASSERT_TRUE(Xdotool("mousemove_relative -- -40 0 sleep 0.05"));
    Geometry dragged;
    EXPECT_TRUE(WaitUntil(
        [&] {
            dragged = GeometryOf(window);
            return dragged.width == 480;
        },
        10s));
    EXPECT_EQ(dragged.width * 3, (dragged.height - menuBar) * 4) << dragged.width << " x " << dragged.height;

    // Nothing of the game runs while the button is down, so the picture stands still once the window has been
    // repainted at its new size; it must be the game's own, not a bare fill.
    gfx::Image shown;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const gfx::Image earlier = std::exchange(shown, Screenshot(window));
            std::this_thread::sleep_for(200ms);
            return !shown.pixels.empty() && shown.pixels == earlier.pixels;
        },
        10s));
    KeepPicture(shown, "dragged_edge");
    EXPECT_GT(ShareUnlikeFirst(shown, menuBar), 0.5) << "the game area is one plain colour in the middle of the drag";

    ASSERT_TRUE(Xdotool("mouseup 1"));
    std::this_thread::sleep_for(500ms);
    const Geometry settled = GeometryOf(window);
    EXPECT_EQ(settled.width, dragged.width);
    EXPECT_EQ(settled.height, dragged.height);
    EXPECT_TRUE(game.Running());
}

}  // namespace
}  // namespace test
