#include "platform/http/request.h"

#include <curl/curl.h>

#include <algorithm>

namespace http {
namespace {

constexpr long kSilenceSeconds = 30;
constexpr long kMaxRedirects = 10;
constexpr long kBufferBytes = 1 << 16;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHostCharacter(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.' || c == '_';
}

}  // namespace

std::optional<std::string> MakeUrl(std::string_view host, std::string_view port, std::string_view path) {
    if (host.empty() || !std::ranges::all_of(host, IsHostCharacter)) return std::nullopt;
    if (port.empty() || !std::ranges::all_of(port, IsDigit) || !path.starts_with('/')) return std::nullopt;

    std::string url = std::string("http://").append(host).append(":").append(port);
    for (const char c : path) {
        constexpr std::string_view kHex = "0123456789ABCDEF";
        const auto byte = static_cast<unsigned char>(c);
        if (IsHostCharacter(c) || c == '/' || c == '~') {
            url += c;
        } else {
            url += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
        }
    }
    return url;
}

struct Request::Handles {
    ~Handles() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
        curl_slist_free_all(headers);
    }

    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    curl_slist* headers = curl_slist_append(nullptr, "Accept:*/*");
};

Request::Request() : handles_(std::make_unique<Handles>()) {}
Request::~Request() = default;

std::unique_ptr<Request> Request::Open(const std::string& url, const char* agent) {
    std::unique_ptr<Request> request(new Request);
    const auto& [easy, multi, headers] = *request->handles_;
    if (!easy || !multi || !headers) return nullptr;

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kSilenceSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kSilenceSeconds);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kBufferBytes);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) return nullptr;
    request->Poll();
    return request;
}

std::size_t Request::OnBody(char* bytes, std::size_t, std::size_t count, void* self) {
    auto& request = *static_cast<Request*>(self);
    request.arrived_.insert(request.arrived_.end(), bytes, bytes + count);
    request.anyBody_ = true;
    return count;
}

Request::State Request::Poll() {
    // Fetching only while the reader is short keeps the buffer small.
    if (!succeeded_ && arrived_.size() - taken_ < kBufferBytes) {
        arrived_.erase(arrived_.begin(), arrived_.begin() + static_cast<std::ptrdiff_t>(taken_));
        taken_ = 0;
        int count = 0;
        if (curl_multi_perform(handles_->multi, &count) != CURLM_OK) succeeded_ = false;
        if (const CURLMsg* end = curl_multi_info_read(handles_->multi, &count))
            succeeded_ = end->data.result == CURLE_OK;
    }
    if (taken_ < arrived_.size()) return State::Receiving;
    if (!succeeded_) return anyBody_ ? State::Receiving : State::Waiting;
    if (*succeeded_) return State::Complete;
    return Status() == 0 ? State::Unreachable : State::Broken;
}

int Request::Status() const {
    long status = 0;
    curl_easy_getinfo(handles_->easy, CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
}

std::optional<std::int64_t> Request::ContentLength() const {
    curl_off_t length = -1;
    curl_easy_getinfo(handles_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return length >= 0 ? std::optional<std::int64_t>(length) : std::nullopt;
}

std::span<const std::uint8_t> Request::Read(std::size_t limit) {
    const auto bytes = std::span(arrived_).subspan(taken_, std::min(limit, arrived_.size() - taken_));
    taken_ += bytes.size();
    return bytes;
}

}  // namespace http
