#include "platform/os/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/os/descriptor.h"

namespace platform {
namespace {

std::error_code SystemError(int number) {
    return {number, std::generic_category()};
}

[[noreturn]] void ReportAndExit(int report) {
    const int number = errno;
    [[maybe_unused]] const auto written = ::write(report, &number, sizeof number);
    ::_exit(127);
}

/// Runs in the forked child, where only async-signal-safe calls are allowed. Forking once more hands the program to
/// the system, so it never becomes our zombie.
[[noreturn]] void BecomeProgram(char* const* argv, const char* workingDirectory, int report) {
    const pid_t program = ::fork();
    if (program < 0) ReportAndExit(report);
    if (program > 0) ::_exit(0);

    ::setsid();
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
    if (*workingDirectory == '\0' || ::chdir(workingDirectory) == 0) ::execv(argv[0], argv);
    ReportAndExit(report);
}

}  // namespace

std::error_code StartDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                              const std::filesystem::path& workingDirectory) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(program, error);
    if (error) return error;

    std::vector<char*> argv{const_cast<char*>(absolute.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // A successful start closes the pipe without a word; a failed one writes its error number first.
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return SystemError(errno);
    const Descriptor listener(ends[0]);
    Descriptor report(ends[1]);

    const pid_t child = ::fork();
    if (child < 0) return SystemError(errno);
    if (child == 0) BecomeProgram(argv.data(), workingDirectory.c_str(), report.Get());
    report = {};

    int number = 0;
    while (::read(listener.Get(), &number, sizeof number) < 0 && errno == EINTR) continue;
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) continue;
    return number == 0 ? std::error_code() : SystemError(number);
}

int ProcessId() {
    return static_cast<int>(::getpid());
}

}  // namespace platform
