#include "support/desktop/child_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "support/wait.h"

namespace test {
namespace {

std::vector<char*> Pointers(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> Environment(std::map<std::string, std::string> variables) {
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        variables.try_emplace(text.substr(0, text.find('=')), text.substr(text.find('=') + 1));
    }
    std::vector<std::string> entries;
    for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
    return entries;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command, const ProcessOptions& options) {
    const std::vector<std::string> environment = Environment(options.environment);
    const std::vector<char*> argv = Pointers(command), envp = Pointers(environment);
    id_ = fork();
    if (id_ < 0) throw std::runtime_error("cannot start " + command.front());
    if (id_ > 0) return;

    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (const int log = open(options.log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644); log >= 0) {
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
    }
    if (chdir(options.workingDirectory.c_str()) == 0) execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
}

bool ChildProcess::Running() {
    if (int raw = 0; !status_ && waitpid(id_, &raw, WNOHANG) == id_) {
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
    return !status_;
}

std::optional<int> ChildProcess::Wait(std::chrono::seconds deadline) {
    return WaitUntil([this] { return !Running(); }, deadline) ? status_ : std::nullopt;
}

void ChildProcess::Signal(int number) {
    if (Running()) kill(id_, number);
}

void ChildProcess::Kill() {
    Signal(SIGKILL);
    Wait();
}

}  // namespace test
