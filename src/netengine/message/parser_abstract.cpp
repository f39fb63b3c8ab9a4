#include "netengine/message/parser_abstract.h"

namespace orv_qsp {

std::unique_ptr<parser> parser_abstract::copy_of(const parser& message) {
    auto copy = std::make_unique<parser_abstract>();
    message.copy_to(*copy);
    return copy;
}

void parser_abstract::set_param(const message_address&, in_param) {
    throw std::runtime_error("無形体プロトコルは set_param() は使用禁止！");
}

void parser_abstract::get_param(out_param) const {
    throw std::runtime_error("無形体プロトコルは get_param() は使用禁止！");
}

}  // namespace orv_qsp
