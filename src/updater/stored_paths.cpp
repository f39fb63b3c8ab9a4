#include "updater/stored_paths.h"

#include <cctype>

#include "platform/text/encoding.h"

PathParts SplitPath(std::string_view path) {
    const bool hasDrive = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
    const std::size_t directoryStart = hasDrive ? 2 : 0;
    const std::size_t nameStart = WithSlashes(path).find_last_of(":/") + 1;
    const std::string_view file = path.substr(nameStart);
    const std::string_view name = file.substr(0, file.rfind('.'));
    return {std::string(path.substr(0, directoryStart)),
            std::string(path.substr(directoryStart, nameStart - directoryStart)), std::string(name),
            std::string(file.substr(name.size()))};
}

std::string WithSlashes(std::string_view path) {
    std::string result(path);
    for (std::size_t i = 0; i < path.size(); i += platform::Cp932CharSize(path, i)) {
        if (path[i] == '\\') result[i] = '/';
    }
    return result;
}

void MakeDirectories(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
}

std::vector<std::string> GetCommandLineArgs(std::string_view line) {
    const auto takeUntil = [&line](std::string_view ends) {
        const std::string_view taken = line.substr(0, line.find_first_of(ends));
        line.remove_prefix(taken.size());
        return std::string(taken);
    };
    const auto skip = [&line](char c) {
        const bool there = line.starts_with(c);
        if (there) line.remove_prefix(1);
        return there;
    };

    std::vector<std::string> words;
    while (!line.empty()) {
        if (skip(' ')) continue;
        words.push_back(takeUntil(" \""));
        if (!skip('"')) continue;
        words.back() += takeUntil("\"");
        skip('"');
    }
    return words;
}
