#pragma once

#include <stdexcept>
#include <type_traits>
#include <typeinfo>

namespace orv_qsp {

/// The body record of a message that is all head.
struct no_body {
    static void fields(auto&, auto&) {}
};

/// A reference to a body record of any type, for the calls that choose the message class by its id at run time.
template <class Void>
class basic_param {
public:
    basic_param() = default;

    template <class Record>
    requires(!std::is_same_v<std::remove_cvref_t<Record>, basic_param>) basic_param(Record&& record)
        : record_(&record), type_(&typeid(Record)) {}

    /// Throws `std::logic_error` when the caller passed another message's record.
    template <class Record>
    auto& as() const {
        if (type_ == nullptr || *type_ != typeid(Record)) throw std::logic_error("body record of the wrong type");
        return *static_cast<std::conditional_t<std::is_const_v<Void>, const Record, Record>*>(record_);
    }

private:
    Void* record_ = nullptr;
    const std::type_info* type_ = nullptr;
};

using in_param = basic_param<const void>;
using out_param = basic_param<void>;

}  // namespace orv_qsp
