// The libFuzzer program; scripts/fuzz runs it.
//
//     fuzz --list
//     fuzz --write-seeds TARGET DATA_FOLDER CORPUS_FOLDER
//     fuzz --target=TARGET [libFuzzer's options] CORPUS_FOLDER or FILE...

#include <cstdlib>
#include <iostream>

#include "fuzz/target.h"
#include "platform/os/file.h"

namespace {

bool (*run)(ByteSpan input) = nullptr;

fuzz::Target TargetNamed(std::string_view name) {
    for (const fuzz::Target& target : fuzz::AllTargets()) {
        if (target.name == name) return target;
    }
    std::cerr << "There is no target \"" << name << "\". Give --target= one of those that --list prints.\n";
    std::exit(EXIT_FAILURE);
}

[[noreturn]] void List() {
    for (const fuzz::Target& target : fuzz::AllTargets()) std::cout << target.name << '\n';
    std::exit(EXIT_SUCCESS);
}

[[noreturn]] void WriteSeeds(const fuzz::Target& target, const std::filesystem::path& data,
                             const std::filesystem::path& corpus) {
    std::filesystem::create_directories(corpus);
    int number = 0;
    for (const Bytes& seed : fuzz::SeedsOf(target, data)) {
        if (!platform::WriteFile(corpus / ("seed-" + std::to_string(++number)), seed)) std::exit(EXIT_FAILURE);
    }
    std::exit(EXIT_SUCCESS);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** values) {
    const std::vector<std::string_view> arguments(*values + 1, *values + *count);
    const std::string_view first = arguments.empty() ? "" : arguments[0];
    if (first == "--list") List();
    if (first == "--write-seeds" && arguments.size() == 4)
        WriteSeeds(TargetNamed(arguments[1]), arguments[2], arguments[3]);

    // libFuzzer passes over options that begin with two dashes.
    constexpr std::string_view kOption = "--target=";
    run = TargetNamed(first.starts_with(kOption) ? first.substr(kOption.size()) : "").run;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    run({bytes, size});
    return 0;
}
