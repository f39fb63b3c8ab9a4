#include "media/file/thread.h"

#include <system_error>

#include "platform/os/thread_name.h"

bool UvThread::Start(std::string name) {
    Close();
    try {
        thread_ = std::thread([this, name = std::move(name)] {
            platform::NameCurrentThread(name);
            Run();
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void UvThread::Close() {
    if (IsStarted()) thread_.join();
}
