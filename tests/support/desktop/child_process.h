#pragma once

#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test {

struct ProcessOptions {
    std::filesystem::path workingDirectory = ".";
    /// On top of the test's own.
    std::map<std::string, std::string> environment;
    /// Takes standard output and standard error; empty leaves them the test's.
    std::filesystem::path log;
};

/// A real program that a test has started. It is killed if it still runs when this goes, or when the test dies.
class ChildProcess {
public:
    /// What `Wait` gives after `Kill`.
    static constexpr int kKilled = 128 + SIGKILL;

    /// The first word is the program; without a slash it is looked for on the search path.
    explicit ChildProcess(const std::vector<std::string>& command, const ProcessOptions& options = {});
    ~ChildProcess() { Kill(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Id() const { return id_; }
    bool Running();
    /// The exit status, or 128 plus the signal that ended it; nothing if it still runs at the deadline.
    std::optional<int> Wait(std::chrono::seconds deadline = std::chrono::seconds(60));
    void Signal(int number);
    void Kill();

private:
    pid_t id_;
    std::optional<int> status_;
};

}  // namespace test
