#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

#include "netengine/host/host_protocol.h"
#include "netengine/os/thread.h"

/// What an in-process server and the thread that controls it tell each other. One lock guards all of it.
class ServerFlags {
public:
    struct State {
        bool started = false;  ///< The server is ready for connections.
        bool stop = false;     ///< It has been asked to end.
        bool ended = false;    ///< Its thread is over, whether asked or on an error.
        std::uint16_t port = 0;
    };

    State Read() const;
    void Reset();
    void MarkStarted(std::uint16_t port);
    void RequestStop();
    void MarkEnded();

    /// For the server, between two turns of its loop.
    void Rest();
    /// Cuts the server's rests short until it has made a whole turn. Returns at once if it is not serving.
    void HurryThroughTurn();

private:
    mutable std::mutex lock_;
    std::condition_variable changed_;
    State state_;
    std::uint64_t rests_ = 0;
    /// The rests up to this one are skipped.
    std::uint64_t hurriedRests_ = 0;
};

/// The part of a server's parameter block that controls its thread. The block must stay in place while that runs.
struct ServerThread {
    orv::thread_handle thread = orv::thread_handle::none;
    ServerFlags flags;

    /// False when no thread could be created, or one is there already.
    bool Start(orv::thread_procedure procedure, void* block);

    /// False when the thread ended instead of starting to serve.
    bool WaitUntilStarted() const;

    /// Asks the server to end and joins its thread, if there is one.
    void Stop();
};

/// The program's object in either server: it reports the start, paces the loop and obeys the stop flag.
class ServerObject : public orv_qsp::host_object {
public:
    void Poll() override;
    void OnStarted() override;

protected:
    ServerObject(const char* name, ServerFlags& flags) : name_(name), flags_(flags) {}

private:
    const char* name_;
    ServerFlags& flags_;
};

/// Size of a server's frame pool.
inline constexpr std::size_t kServerPoolBytes = 0x200000;

/// A source file and a line, as the line for an unknown exception names them.
struct SourcePlace {
    const char* file;
    int line;
};

/// The body of a server thread: calls `start`, serves until the server stops, and stops the protocol. Whatever is
/// thrown on the way is printed on standard output; an exception of unknown type is reported at `thrower`.
void RunServer(orv_qsp::host_protocol& server, ServerFlags& flags, const std::function<bool()>& start,
               SourcePlace thrower = {__builtin_FILE(), __builtin_LINE()});
