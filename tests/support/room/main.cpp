// room_player INSTALLATION HABITS... WORDS...
//
// Plays in a room with no desktop until its game ends. The habits are numbers, the words those of zynplay.

#include <cstdlib>

#include "support/room/room_player.h"

int main(int argc, char** argv) {
    if (argc < 2) return EXIT_FAILURE;
    int next = 2;
    test::Habits habits;
    test::Habits::Fields(habits, [&]<class Field>(Field& field) {
        if (next < argc) field = static_cast<Field>(std::atoi(argv[next++]));
    });

    test::RoomPlayer player(argv[1], {argv + next, argv + argc}, habits);
    while (player.RunFrame()) {
    }
    return player.Game().FatalStops().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
