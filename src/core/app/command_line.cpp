#include "core/app/command_line.h"

#include <map>
#include <string_view>

#include "core/util/format.h"

namespace {

constexpr std::size_t kMaxTextBytes = 127;

template <typename Meaning>
using Words = std::map<std::string_view, Meaning>;

const Words<std::uint32_t> kFlagWords{
    {"cl", net_mode::kClient}, {"rs", net_mode::kRelayServer}, {"lb", net_mode::kLobbyServer}, {"cs", net_mode::kHost}};
const Words<std::string NetStartParams::*> kTextWords{{"lba", &NetStartParams::lb_addr},
                                                      {"lbp", &NetStartParams::lb_port},
                                                      {"rsa", &NetStartParams::rs_addr},
                                                      {"rsp", &NetStartParams::rs_port}};
const Words<std::int32_t NetStartParams::*> kNumberWords{
    {"rn", &NetStartParams::rn}, {"lgcnt", &NetStartParams::lgcnt}, {"lid", &NetStartParams::lid}};

}  // namespace

NetStartParams ParseCommandLine(std::span<const std::string> words) {
    NetStartParams params;
    if (words.empty()) {
        params.mode = net_mode::kRelayServer | net_mode::kLobbyServer | net_mode::kHost;
        params.loopbackOnly = true;
    }

    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const bool hasValue = i + 1 < words.size();
        if (kFlagWords.contains(word)) {
            params.mode |= kFlagWords.at(word);
        } else if (hasValue && kTextWords.contains(word)) {
            params.*kTextWords.at(word) = words[++i].substr(0, kMaxTextBytes);
        } else if (hasValue && kNumberWords.contains(word)) {
            params.*kNumberWords.at(word) = LeadingInt(words[++i]);
        }
    }
    params.standalone = params.Has(net_mode::kHost);
    return params;
}
