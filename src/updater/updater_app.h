#pragma once

#include "updater/config/updater_config.h"
#include "updater/protocol/update_protocol.h"
#include "updater/self_update.h"
#include "updater/transfer/notices.h"
#include "updater/transfer/update_worker.h"
#include "updater/updater_view.h"

/// The update client without its window: asks the update server what is current, fetches the notices, updates itself
/// and then the game, and at last starts what the player chooses. The installation is the working directory.
class UpdaterApp {
public:
    enum class State : int {
        HandOver = 0,
        Connect = 1,
        Opening = 2,
        AskStatus = 3,
        AwaitStatus = 4,
        AskNoticeNumber = 5,
        AwaitNoticeNumber = 6,
        AskUpdaterVersion = 7,
        AwaitUpdaterVersion = 8,
        AskApplicationVersion = 9,
        AwaitApplicationVersion = 10,
        AskFileServer = 11,
        AwaitFileServer = 12,
        Disconnect = 13,
        CheckNotices = 14,
        StartNotices = 15,
        FetchNotices = 16,
        ShowNotices = 17,
        CheckUpdater = 18,
        StartUpdaterList = 19,
        FetchUpdaterList = 20,
        UpdateUpdater = 21,
        CheckApplication = 22,
        StartApplicationList = 23,
        FetchApplicationList = 24,
        UpdateApplication = 25,
        Succeeded = 26,
        Failed = 27,
        Idle = 28,
        Ended,  ///< The program is over.
    };

    UpdaterApp(UpdaterView& view, SelfUpdate selfUpdate) : view_(view), selfUpdate_(std::move(selfUpdate)) {}
    ~UpdaterApp() { Shutdown(); }

    /// False, after telling the player, when the configuration cannot be read.
    bool Init();
    /// One short step. False when the program is to end.
    bool Step();
    /// The start button. True when the program is to end, whether or not the start worked.
    bool StartGame();

    State CurrentState() const { return state_; }

private:
    /// The update client's own files, or the game's.
    struct Content {
        std::string id;
        std::filesystem::path folder;
        std::int32_t serverVersion = 0;
        FileList installed;

        std::string ListName() const { return MakeContentDirName(ContentIdOf(id), serverVersion); }
        std::filesystem::path InstalledList() const;
        std::filesystem::path DownloadedList() const;
        void LoadInstalled() {
            installed = LoadFileList(InstalledList(), CutShortList::KeepEntries).value_or(FileList{});
        }
    };

    using ReplyHandler = bool (UpdaterApp::*)(const orv_qsp::parser&);

    void Shutdown();
    State Advance();
    State Following() const { return State{static_cast<int>(state_) + 1}; }
    State Fail(const std::string& text);

    State TakeOrHandOver();
    State OpenConnection();
    State AwaitOpening();
    State Ask(std::uint16_t id, ReplyHandler handler, orv_qsp::in_param record = {});
    State AskVersion(const Content& content);
    State AwaitReply(const char* whatFailed);
    State CloseConnection();
    State StepNotices();
    State StartList(const Content& content);
    State FetchList(const Content& content);
    State Update(const Content& content, void (UpdaterConfig::*storeVersion)(std::int32_t));
    State Restart();
    State SaveConfig();
    State Finish(bool succeeded);

    bool OnServerMessage(const orv_qsp::client_message_argument& argument);
    bool OnServerStatus(const orv_qsp::parser& message);
    bool OnNoticeNumber(const orv_qsp::parser& message);
    bool OnLatestVersion(const orv_qsp::parser& message);
    bool OnFileServerAddress(const orv_qsp::parser& message);
    bool OnRefusal(const orv_qsp::parser& message, std::uint16_t refusalId);

    void ShowProgress();
    void SetNoticeText(std::string text);
    void AppendNoticeText(const std::string& text) { SetNoticeText(noticeText_ + text); }

    UpdaterView& view_;
    SelfUpdate selfUpdate_;
    UpdaterConfig config_;
    State state_ = State::HandOver;

    UpdateProtocol* connection_ = nullptr;  ///< Owned by the network manager.
    bool connected_ = false;
    ReplyHandler pendingReply_ = nullptr;
    std::uint16_t replyError_ = 0;

    bool serverClosed_ = false;
    int serverNoticeNumber_ = 0;
    FileServerAddress fileServer_;
    std::string noticeText_;  ///< In code page 932.
    Content updater_;
    Content application_;
    bool networkPlayAllowed_ = false;

    NoticeDownloader notices_;
    HttpGetTask listDownload_;
    UpdateWorker worker_;
};
