#include "game/NetWork/server_thread.h"

#include <cstdio>

#include "core/util/debug.h"

namespace {

constexpr std::uint32_t kTurnMilliseconds = 2;
constexpr std::uint32_t kStartPollMilliseconds = 16;

/// Until the server has started, its object is not there to pace the loop or to see the stop flag.
void Serve(orv_qsp::host_protocol& server, const ServerFlags& flags) {
    while (!flags.Read().started) {
        if (flags.Read().stop || server.current_state() == orv_qsp::host_protocol::state::stopped) return;
        server.update();
        orv::thread_sleep(kTurnMilliseconds);
    }
    server.serve();
}

void PrintRuntimeError(const std::runtime_error& error) {
    std::printf(
        "\n//// runtime exception ///////////////////////////////\n%s\n"
        "//////////////////////////////////////////////////////\n\n",
        error.what());
}

}  // namespace

ServerFlags::State ServerFlags::Read() const {
    const std::scoped_lock hold(lock_);
    return state_;
}

void ServerFlags::Reset() {
    const std::scoped_lock hold(lock_);
    state_ = {};
}

void ServerFlags::MarkStarted(std::uint16_t port) {
    const std::scoped_lock hold(lock_);
    state_.started = true;
    state_.port = port;
}

void ServerFlags::RequestStop() {
    const std::scoped_lock hold(lock_);
    state_.stop = true;
}

void ServerFlags::MarkEnded() {
    const std::scoped_lock hold(lock_);
    state_.started = false;
    state_.ended = true;
    changed_.notify_all();
}

void ServerFlags::Rest() {
    std::unique_lock hold(lock_);
    ++rests_;
    changed_.notify_all();
    changed_.wait_for(hold, std::chrono::milliseconds(kTurnMilliseconds), [this] { return rests_ <= hurriedRests_; });
}

void ServerFlags::HurryThroughTurn() {
    std::unique_lock hold(lock_);
    // The turn under way does not count, and what a turn has read is sent on only after its rest.
    hurriedRests_ = rests_ + 2;
    changed_.notify_all();
    changed_.wait(hold, [this] { return rests_ > hurriedRests_ || !state_.started; });
}

bool ServerThread::Start(orv::thread_procedure procedure, void* block) {
    if (thread != orv::thread_handle::none && thread != orv::thread_handle::failed) return false;
    flags.Reset();
    return orv::thread_create(procedure, block, true, thread) == 0;
}

bool ServerThread::WaitUntilStarted() const {
    if (thread == orv::thread_handle::none || thread == orv::thread_handle::failed) return false;
    for (;; orv::thread_sleep(kStartPollMilliseconds)) {
        const ServerFlags::State state = flags.Read();
        if (state.started || state.ended) return state.started;
    }
}

void ServerThread::Stop() {
    flags.RequestStop();
    orv::thread_join_handle(*this);
}

void ServerObject::Poll() {
    if (flags_.Read().stop) host().shutdown();
    flags_.Rest();
}

void ServerObject::OnStarted() {
    DebugOutputF("%s server started!!\n", name_);
    flags_.MarkStarted(host().listening_port());
}

void RunServer(orv_qsp::host_protocol& server, ServerFlags& flags, const std::function<bool()>& start,
               SourcePlace thrower) {
    try {
        if (start()) Serve(server, flags);
    } catch (const std::runtime_error& error) {
        PrintRuntimeError(error);
    } catch (...) {
        std::printf("\n未知の例外です　%s(%d)\n\n", thrower.file, thrower.line);
    }
    std::fflush(stdout);
    server.stop();
    flags.MarkEnded();
}
