#pragma once

#include <functional>
#include <map>
#include <memory>

#include "netengine/message/parser.h"

namespace orv_qsp {

/// What a callback is offered. The message lasts only for the call.
struct client_message_argument {
    const parser& message;
};

}  // namespace orv_qsp

namespace orv {

/// A receiver of messages.
template <class Argument>
class BasicCallback {
public:
    virtual ~BasicCallback() = default;

    /// True when the message is consumed, which hides it from the later callbacks.
    virtual bool invoke(const Argument& argument) = 0;
    virtual std::unique_ptr<BasicCallback> clone() const = 0;
};

using EpisCallback = BasicCallback<orv_qsp::client_message_argument>;

/// Calls a function or a lambda.
template <class Argument = orv_qsp::client_message_argument>
class FunctionCallback : public BasicCallback<Argument> {
public:
    explicit FunctionCallback(std::function<bool(const Argument&)> function) : function_(std::move(function)) {}

    bool invoke(const Argument& argument) override { return function_(argument); }
    std::unique_ptr<BasicCallback<Argument>> clone() const override {
        return std::make_unique<FunctionCallback>(function_);
    }

private:
    std::function<bool(const Argument&)> function_;
};

/// Calls a member function of an object, which must outlive the callback's registration.
template <class Argument>
class MemberCallback final : public FunctionCallback<Argument> {
public:
    template <class Object, class Class>
    MemberCallback(Object* object, bool (Class::*member)(const Argument&))
        : FunctionCallback<Argument>(std::bind_front(member, object)) {}
};

using callback_handle = std::uint32_t;

/// Callbacks in the order of their handles, which are never reused. A callback may add and remove callbacks,
/// itself included.
template <class Argument>
class callback_map {
public:
    /// Stores a clone.
    callback_handle add(const BasicCallback<Argument>& callback) {
        callbacks_.emplace(nextHandle_, callback.clone());
        return nextHandle_++;
    }
    void remove(callback_handle handle) { callbacks_.erase(handle); }
    void clear() { callbacks_.clear(); }

    /// True when one of the callbacks consumed the message.
    bool offer(const Argument& argument) {
        for (auto next = callbacks_.begin(); next != callbacks_.end();) {
            const auto [handle, callback] = *next;
            if (callback->invoke(argument)) return true;
            next = callbacks_.upper_bound(handle);
        }
        return false;
    }

private:
    std::map<callback_handle, std::shared_ptr<BasicCallback<Argument>>> callbacks_;
    callback_handle nextHandle_ = 0;
};

}  // namespace orv
