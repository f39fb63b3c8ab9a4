#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

/// The lock of a pooled object, which exists only while its object is in use.
///
/// It is born locked, so nobody enters before the object is set up, and it may be destroyed while it is held or waited
/// for. Waiting for a missing lock fails: that is how an operation learns that its object is free.
class ASema {
public:
    /// Holds the lock, if it is true, until it goes out of scope. It never releases a later incarnation of the lock.
    class [[nodiscard]] Guard {
    public:
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        ~Guard() {
            if (sema_) sema_->Signal(incarnation_);
        }

        explicit operator bool() const { return sema_ != nullptr; }

    private:
        friend class ASema;
        Guard() = default;
        explicit Guard(ASema& sema) : sema_(&sema), incarnation_(sema.incarnation_) {}

        ASema* sema_ = nullptr;
        std::uint64_t incarnation_ = 0;
    };

    /// Replaces any earlier lock by a new one, held by the result.
    Guard Create();
    /// Fails everyone who waits.
    void Destroy();

    /// Waits without a time limit. False when the lock is missing or is destroyed meanwhile.
    Guard Wait();
    /// False also when the lock is held at this moment.
    Guard TryWait();

private:
    enum class State { Missing, Free, Held };

    void Signal(std::uint64_t incarnation);
    Guard TakeIfFree();

    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Missing;
    std::uint64_t incarnation_ = 0;
};
