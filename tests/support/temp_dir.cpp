#include "support/temp_dir.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/os/file.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = fs::temp_directory_path() / "zyn-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::current_path(previousDirectory_, ignored);
    fs::remove_all(path_, ignored);
}

fs::path TempDir::Write(const fs::path& name, ByteSpan bytes) const {
    const fs::path path = path_ / name;
    fs::create_directories(path.parent_path());
    if (!platform::WriteFile(path, bytes)) throw std::runtime_error("cannot write " + path.string());
    return path;
}

fs::path TempDir::Write(const fs::path& name, std::string_view text) const {
    return Write(name, AsBytes(text));
}

void TempDir::Enter(const fs::path& below) {
    fs::create_directories(path_ / below);
    fs::current_path(path_ / below);
}
