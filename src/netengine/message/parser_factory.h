#pragma once

#include <map>
#include <memory>

#include "netengine/message/parser.h"

namespace orv_qsp {

using parser_creator = std::unique_ptr<parser> (*)();

/// The creator of a message class.
template <class Message>
std::unique_ptr<parser> create() {
    return std::make_unique<Message>();
}

/// Makes an empty parser of the right class for a message id.
class parser_factory {
public:
    /// Replaces an earlier creator of the same id.
    void regist_parser(std::uint16_t id, parser_creator creator) { creators_[id] = creator; }
    void unregist_parser(std::uint16_t id) { creators_.erase(id); }

    /// Null when the id has no creator.
    std::unique_ptr<parser> create_parser(std::uint16_t id) const {
        const auto found = creators_.find(id);
        return found != creators_.end() ? found->second() : nullptr;
    }

private:
    std::map<std::uint16_t, parser_creator> creators_;
};

/// Message classes that are registered and unregistered together, each under its `kId`.
template <class... Messages>
struct message_set {
    static void regist(parser_factory& factory) { (factory.regist_parser(Messages::kId, create<Messages>), ...); }
    static void unregist(parser_factory& factory) { (factory.unregist_parser(Messages::kId), ...); }
};

}  // namespace orv_qsp
