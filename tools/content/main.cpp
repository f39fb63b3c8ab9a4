// Makes all of the game's data, the same bytes on every run. docs/formats.md describes the files.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "content/interface/interface.h"
#include "content/sky/sky.h"
#include "content/world/world_files.h"

namespace {

content::DataSet MakeGameData() {
    content::DataSet data = content::MakeWorldFiles();
    content::AddInterface(data);
    content::AddSky(data);
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    const bool plain = argc == 3 && argv[1] == std::string_view("--plain");
    if ((argc != 2 && !plain) || argv[argc - 1][0] == '-') {
        std::fputs("usage: make_content [--plain] DATA_FOLDER\n  --plain  write every file by itself, and no archive\n",
                   stderr);
        return EXIT_FAILURE;
    }
    try {
        const content::DataSet data = MakeGameData();
        content::WriteDataSet(plain ? data : content::Packed(data), argv[argc - 1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_content: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
