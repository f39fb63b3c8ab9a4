#include "support/content/installation.h"

namespace test {

std::filesystem::path GameDataFolder() {
    return ZYN_GAME_DATA;
}

Installation::Installation() {
    std::filesystem::copy(GameDataFolder(), Path() / "data", std::filesystem::copy_options::recursive);
    std::filesystem::create_directory(Path() / "QX");
    std::filesystem::copy_file(ZYN_DEFAULT_SETTINGS, Path() / "QX/config.ini");
}

}  // namespace test
