#include "updater/transfer/notices.h"

#include <algorithm>

#include "core/util/format.h"
#include "platform/os/file.h"
#include "platform/os/path.h"
#include "updater/stored_paths.h"

namespace {

constexpr int kNoticesShown = 100;
constexpr std::size_t kLongestFirstLine = 127;
constexpr std::size_t kLongestConversion = 5;  // Keeps the field's width within reason.

// The download and the display name a notice by the same path, uncut. Were the download's cut to 127 characters while
// the display takes up to 259, the notices of a long folder would be written to one file and looked for in another.
std::filesystem::path LocalFile(std::string_view format, int number) {
    return platform::HostPath(FormatNoticePath(format, number).value());
}

}  // namespace

std::optional<std::string> FormatNoticePath(std::string_view format, int number) {
    int conversions = 0;
    for (std::size_t at = format.find('%'); at != format.npos; at = format.find('%', at + 1)) {
        const std::size_t start = at;
        at = format.find_first_not_of("0123456789-+ .", start + 1);
        if (at == format.npos || at - start >= kLongestConversion) return std::nullopt;
        if (format[at] == '%' && at == start + 1) continue;
        if (std::string_view("diuxXo").find(format[at]) == std::string_view::npos) return std::nullopt;
        ++conversions;
    }
    if (conversions != 1) return std::nullopt;
    return Format(std::string(format).c_str(), number);
}

std::string ReadNotices(std::string_view localFormat, int newest) {
    std::string text;
    for (int number = newest; number >= 0 && number > newest - kNoticesShown; --number) {
        const std::string notice = platform::ReadTextFile(LocalFile(localFormat, number)).value_or("");
        const std::size_t firstLine = std::min(notice.find('\n'), kLongestFirstLine - 1) + 1;
        text += notice.substr(std::min(firstLine, notice.size()));
    }
    return text;
}

void NoticeDownloader::Start(int knownNumber, int serverNumber, std::string remoteFormat, std::string localFormat,
                             FileServerAddress server) {
    *this = {};
    last_ = std::max(serverNumber, -1);
    first_ = next_ = std::clamp(knownNumber, -1, last_) + 1;
    remoteFormat_ = std::move(remoteFormat);
    localFormat_ = std::move(localFormat);
    server_ = std::move(server);
}

bool NoticeDownloader::Step() {
    if (error_ != TaskError::None || next_ > last_) return false;
    if (!download_) {
        const std::filesystem::path file = LocalFile(localFormat_, next_);
        MakeDirectories(file);
        download_.emplace().Start(server_, FormatNoticePath(remoteFormat_, next_).value(), file);
    }
    if (download_->Step()) return true;
    error_ = download_->Error();
    download_.reset();
    if (error_ == TaskError::None) ++next_;
    return true;
}
