// The real game's window, sized by a player with the pointer.

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "support/content/installation.h"
#include "support/desktop/child_process.h"
#include "support/desktop/xdotool.h"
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

TEST(ZynplayWindow, DraggedEdgeKeepsTheGameFourToThreeBeforeTheButtonIsLetGo) {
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

    ASSERT_TRUE(Xdotool("mouseup 1"));
    std::this_thread::sleep_for(500ms);
    const Geometry settled = GeometryOf(window);
    EXPECT_EQ(settled.width, dragged.width);
    EXPECT_EQ(settled.height, dragged.height);
    EXPECT_TRUE(game.Running());
}

}  // namespace
}  // namespace test
