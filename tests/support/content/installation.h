#pragma once

#include "support/temp_dir.h"

namespace test {

/// The folder "data" that the build has generated. All tests share it, so they only read it.
std::filesystem::path GameDataFolder();

/// A fresh installation, less the programs, for one test to run the game in: "data", and "QX" with the first settings.
class Installation : public TempDir {
public:
    Installation();
};

}  // namespace test
