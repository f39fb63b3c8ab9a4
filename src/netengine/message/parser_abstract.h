#pragma once

#include <memory>
#include <vector>

#include "netengine/message/parser.h"

namespace orv_qsp {

/// A raw copy of any message, by which a server passes on what it need not understand. Asking it for typed
/// parameters throws `std::runtime_error`.
class parser_abstract final : public host_parser {
public:
    static std::unique_ptr<parser> copy_of(const parser& message);

    void set_param(const message_address& address, in_param record) override;
    void get_param(out_param record) const override;
    orv::byte_span buffer() override { return bytes_; }
    orv::byte_view buffer() const override { return bytes_; }

private:
    bool fits(std::size_t) const override { return true; }
    void assign(orv::byte_view message) override { bytes_.assign(message.begin(), message.end()); }

    std::vector<std::uint8_t> bytes_;
};

}  // namespace orv_qsp
