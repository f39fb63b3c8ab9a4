#include "updater/updater_app.h"

#include <utility>

#include "core/util/format.h"
#include "platform/os/path.h"
#include "platform/os/process.h"
#include "platform/text/encoding.h"
#include "updater/protocol/update_messages.h"
#include "updater/stored_paths.h"

namespace wire = update_message;
using orv_qsp::session_status;
using platform::MessageKind;
using State = UpdaterApp::State;

namespace {

constexpr const char* kCaption = "patchdesk";
constexpr const char* kConfigFile = "patchdesk.conf";
constexpr std::uint16_t kConnections = 2;
constexpr std::size_t kPoolBytes = 1 << 20;

constexpr const char* kListFailed = "アップデート情報の取得に失敗しました。";
constexpr const char* kUpdateFailed = "アップデートに失敗しました。";
constexpr const char* kRestartFailed = "アップデータ－の再起動に失敗しました。";
constexpr const char* kVersionFailed = "最新バージョン番号の取得に失敗しました。";

std::string Received(std::string_view text, std::size_t maxBytes) {
    return std::string(platform::Cp932Prefix(text.substr(0, text.find('\0')), maxBytes));
}

}  // namespace

std::filesystem::path UpdaterApp::Content::InstalledList() const {
    return folder / platform::HostPath(id + ".info");
}

std::filesystem::path UpdaterApp::Content::DownloadedList() const {
    return folder / platform::HostPath(ListName() + ".info");
}

bool UpdaterApp::Init() {
    GetNetworkManager().start(kConnections, kPoolBytes, kPoolBytes);
    if (config_.Open(kConfigFile) != ConfigError::None && config_.OpenPlain(kConfigFile) != ConfigError::None) {
        view_.ShowBox(MessageKind::Error, "初期化中にエラーが発生しました。", kCaption);
        return false;
    }
    updater_ = {config_.GetUpdaterContentId(), platform::HostPath(config_.GetUpdaterContentDir())};
    application_ = {config_.GetApplicationContentId(), platform::HostPath(config_.GetApplicationContentDir())};
    for (int entry = 0; entry < UpdaterConfig::kEntryCount; ++entry) {
        if (const auto title = config_.GetTitle(entry)) view_.AddEntryTitle(entry, platform::Cp932ToUtf8(*title));
    }
    return true;
}

void UpdaterApp::Shutdown() {
    if (connection_) CloseConnection();
    GetNetworkManager().update();
    ReleaseNetworkManager();
}

bool UpdaterApp::Step() {
    GetNetworkManager().update();
    if (connected_ && connection_->status() != session_status::ready) {
        view_.ShowBox(MessageKind::Error, "アップデートサーバーとの接続が中断されました。", kCaption);
        state_ = State::Ended;
    }
    state_ = Advance();
    return state_ != State::Ended;
}

State UpdaterApp::Advance() {
    using enum State;
    switch (state_) {
        case HandOver: return TakeOrHandOver();
        case Connect: return OpenConnection();
        case Opening: return AwaitOpening();

        case AskStatus: return Ask(wire::StatusRequest::kId, &UpdaterApp::OnServerStatus);
        case AwaitStatus: return pendingReply_ ? state_ : serverClosed_ ? Failed : Following();
        case AskNoticeNumber: return Ask(wire::NoticeNumberRequest::kId, &UpdaterApp::OnNoticeNumber);
        case AwaitNoticeNumber: return AwaitReply("案内番号の取得に失敗しました。");
        case AskUpdaterVersion: return AskVersion(updater_);
        case AwaitUpdaterVersion: return AwaitReply(kVersionFailed);
        case AskApplicationVersion: return AskVersion(application_);
        case AwaitApplicationVersion: return AwaitReply(kVersionFailed);
        case AskFileServer: return Ask(wire::FileServerRequest::kId, &UpdaterApp::OnFileServerAddress);
        case AwaitFileServer: return AwaitReply("ファイルサーバーのアドレス取得に失敗しました。");
        case Disconnect: return CloseConnection();

        case CheckNotices: return config_.GetNoticeNumber() < serverNoticeNumber_ ? StartNotices : ShowNotices;
        case StartNotices:
            notices_.Start(config_.GetNoticeNumber(), serverNoticeNumber_, NoticeDownloader::kRemoteFormat,
                           config_.GetNoticeDirectory(), fileServer_);
            return Following();
        case FetchNotices: return StepNotices();
        case ShowNotices:
            AppendNoticeText(ReadNotices(config_.GetNoticeDirectory(), serverNoticeNumber_));
            return Following();

        case CheckUpdater:
            view_.ShowStatus("アップデート中");
            updater_.LoadInstalled();
            return updater_.installed.version == updater_.serverVersion ? CheckApplication : Following();
        case StartUpdaterList: return StartList(updater_);
        case FetchUpdaterList: return FetchList(updater_);
        case UpdateUpdater: {
            const State next = Update(updater_, &UpdaterConfig::SetUpdaterVersion);
            return next == Following() ? Restart() : next;
        }

        case CheckApplication: application_.LoadInstalled(); return Following();
        case StartApplicationList: return StartList(application_);
        case FetchApplicationList: return FetchList(application_);
        case UpdateApplication: return Update(application_, &UpdaterConfig::SetApplicationVersion);

        case Succeeded:
        case Failed: return Finish(state_ == Succeeded);
        case Idle:
        case Ended: break;
    }
    return state_;
}

State UpdaterApp::Fail(const std::string& text) {
    view_.ShowBox(MessageKind::Error, text, kCaption);
    return State::Failed;
}

State UpdaterApp::Finish(bool succeeded) {
    view_.ShowStatus(succeeded ? "アップデート終了" : "アップデート失敗");
    view_.EnableStart();
    networkPlayAllowed_ = succeeded;
    return State::Idle;
}

// Replacing the client

State UpdaterApp::TakeOrHandOver() {
    if (selfUpdate_.IsCopy()) {
        if (!selfUpdate_.ReplaceClient()) return Fail("アップデーターの更新に失敗しました。");
        return selfUpdate_.StartClient() ? State::Ended : Fail(kRestartFailed);
    }
    updater_.LoadInstalled();
    if (selfUpdate_.CopyIsWaiting(updater_.installed) && selfUpdate_.StartCopy()) return State::Ended;
    selfUpdate_.DeleteLeftovers();
    return Following();
}

State UpdaterApp::Restart() {
    return selfUpdate_.StartCopy() ? State::Ended : Fail(kRestartFailed);
}

// Talking to the update server

State UpdaterApp::OpenConnection() {
    view_.ShowStatus("アップデートサーバーに接続中");
    if (config_.GetServerAddress().empty()) return Fail("設定ファイルの読み込みに失敗しました。");
    connection_ = GetNetworkManager().make_session<UpdateProtocol>();
    if (connection_->connect(config_.GetServerAddress(), UpdaterConfig::GetServerPort())) return Following();
    CloseConnection();
    return Fail("アップデートサーバーの接続に失敗しました。");
}

State UpdaterApp::AwaitOpening() {
    if (connection_->status() == session_status::opening) return state_;
    if (connection_->status() != session_status::ready)
        return Fail("アップデートサーバーとの接続中にエラーが発生しました。");
    connection_->add_callback(orv::MemberCallback(this, &UpdaterApp::OnServerMessage));
    connected_ = true;
    return Following();
}

State UpdaterApp::Ask(std::uint16_t id, ReplyHandler handler, orv_qsp::in_param record) {
    connection_->send(id, record);
    pendingReply_ = handler;
    replyError_ = 0;
    return Following();
}

State UpdaterApp::AskVersion(const Content& content) {
    return Ask(wire::VersionRequest::kId, &UpdaterApp::OnLatestVersion,
               wire::VersionRequest::body_type{ContentIdOf(content.id)});
}

State UpdaterApp::AwaitReply(const char* whatFailed) {
    if (pendingReply_) return state_;
    return replyError_ == 0 ? Following() : Fail(Format("%s(%d)", whatFailed, replyError_));
}

State UpdaterApp::CloseConnection() {
    connected_ = false;
    std::exchange(connection_, nullptr)->Close();
    return Following();
}

bool UpdaterApp::OnServerMessage(const orv_qsp::client_message_argument& argument) {
    const orv_qsp::parser& message = argument.message;
    if (pendingReply_ && (this->*pendingReply_)(message)) {
        pendingReply_ = nullptr;
    } else if (OnServerStatus(message)) {
        if (serverClosed_) state_ = State::Failed;
        if (!serverClosed_ && state_ == State::Idle) state_ = State::AskNoticeNumber;
    } else if (const auto announcement = wire::As<wire::Announcement>(message)) {
        const std::string text = Received(announcement->text, wire::FlaggedText::kMaxBytes);
        view_.ShowBox(MessageKind::Warning, platform::Cp932ToUtf8(text), kCaption);
    } else {
        return message.id() == orv_qsp::parser_keep_alive_expired::kId;
    }
    return true;
}

bool UpdaterApp::OnServerStatus(const orv_qsp::parser& message) {
    const auto status = wire::As<wire::Status>(message);
    if (!status) return false;
    serverClosed_ = status->flag != 0;
    SetNoticeText(Received(status->text, wire::FlaggedText::kMaxBytes));
    return true;
}

bool UpdaterApp::OnNoticeNumber(const orv_qsp::parser& message) {
    const auto number = wire::As<wire::NoticeNumber>(message);
    if (number) serverNoticeNumber_ = number->value;
    return number || OnRefusal(message, wire::NoticeNumberRefused::kId);
}

bool UpdaterApp::OnLatestVersion(const orv_qsp::parser& message) {
    const auto latest = wire::As<wire::Version>(message);
    if (latest)
        (latest->contentId == ContentIdOf(updater_.id) ? updater_ : application_).serverVersion = latest->version;
    return latest || OnRefusal(message, wire::VersionRefused::kId);
}

bool UpdaterApp::OnFileServerAddress(const orv_qsp::parser& message) {
    const auto address = wire::As<wire::FileServer>(message);
    if (address) fileServer_.host = Received(address->host, wire::Address::kMaxBytes);
    return address || OnRefusal(message, wire::FileServerRefused::kId);
}

bool UpdaterApp::OnRefusal(const orv_qsp::parser& message, std::uint16_t refusalId) {
    if (message.id() == refusalId) replyError_ = message.read<wire::refusal>().code;
    return message.id() == refusalId;
}

// Fetching from the file server

State UpdaterApp::StepNotices() {
    if (notices_.Step()) return state_;
    if (notices_.Error() != TaskError::None) return Fail("案内情報の取得に失敗しました。");
    config_.SetNoticeNumber(serverNoticeNumber_);
    return SaveConfig();
}

State UpdaterApp::StartList(const Content& content) {
    MakeDirectories(content.DownloadedList());
    const TaskError error =
        listDownload_.Start(fileServer_, "/" + content.ListName() + ".info", content.DownloadedList());
    return error == TaskError::None ? Following() : Fail(kListFailed);
}

State UpdaterApp::FetchList(const Content& content) {
    if (listDownload_.Step()) return state_;
    const auto latest =
        listDownload_.Error() == TaskError::None ? LoadFileList(content.DownloadedList()) : std::nullopt;
    if (!latest || latest->version != content.serverVersion) return Fail(kListFailed);
    worker_.Start(ContentIdOf(content.id), content.installed, *latest, fileServer_, content.folder);
    return Following();
}

State UpdaterApp::Update(const Content& content, void (UpdaterConfig::*storeVersion)(std::int32_t)) {
    const bool running = worker_.Step();
    ShowProgress();
    if (running) return state_;
    if (worker_.Failure()) return Fail(kUpdateFailed);

    std::error_code error;
    std::filesystem::rename(content.DownloadedList(), content.InstalledList(), error);
    if (error) return Fail(kUpdateFailed);
    (config_.*storeVersion)(content.serverVersion);
    return SaveConfig();
}

State UpdaterApp::SaveConfig() {
    return config_.Save() == ConfigError::None ? Following() : Fail("設定ファイルの更新に失敗しました。");
}

// The window

void UpdaterApp::ShowProgress() {
    const UpdateProgress& progress = worker_.Progress();
    switch (progress.mode) {
        case UpdateProgress::Mode::Verifying: view_.ShowStatus("ファイル検証中"); break;
        case UpdateProgress::Mode::Deleting: view_.ShowStatus("ファイル削除中"); break;
        case UpdateProgress::Mode::Updating: view_.ShowStatus("アップデート中"); break;
        case UpdateProgress::Mode::None: break;
    }
    view_.ShowProgress(progress.FilesPercent(), progress.BytesPercent());
}

void UpdaterApp::SetNoticeText(std::string text) {
    noticeText_ = std::move(text);
    view_.ShowNotices(platform::Cp932ToUtf8(noticeText_));
}

bool UpdaterApp::StartGame() {
    std::optional<int> entry;
    if (networkPlayAllowed_) {
        entry = view_.ChooseEntry();
    } else if (view_.Confirm("シングルモードでゲームを立ち上げますがよろしいですか？", kCaption)) {
        entry = UpdaterConfig::kSingleEntry;
    }
    if (!entry) return false;

    const std::string program = config_.GetExecuteFile(*entry);
    const PathParts parts = SplitPath(program);
    const std::error_code error = platform::StartDetached(
        platform::ProgramPath(program), GetCommandLineArgs(platform::Cp932ToUtf8(config_.GetArgument(*entry))),
        platform::HostPath(parts.drive + parts.directory));
    if (error) view_.ShowBox(MessageKind::Information, error.message(), "Error");
    return true;
}
