#pragma once

/// What the lobby client says, apart from the error table and the fixed captions of its windows. Some are formats.
namespace lobby::text {

// Buttons of the main window.
inline constexpr char kExit[] = "終了";
inline constexpr char kCreateRoom[] = "部屋を作成";
inline constexpr char kDeleteRoom[] = "部屋を削除";
inline constexpr char kJoinRoom[] = "部屋に参加";
inline constexpr char kRoomInformation[] = "部屋情報";
inline constexpr char kLeaveRoom[] = "部屋を退出";
inline constexpr char kSettings[] = "環境設定";
inline constexpr char kStartGame[] = "ゲームを開始する";
inline constexpr char kJoinGame[] = "ゲームに参加する";
inline constexpr char kTextColour[] = "文字の色";

// The state line.
inline constexpr char kInNoRoom[] = "部屋に参加していません。";
inline constexpr char kGameNotReady[] = "ゲームの準備ができていません。";
inline constexpr char kCanStartGame[] = "ゲームを開始できます。";
inline constexpr char kCanJoinGame[] = "ゲームに参加できます。";
inline constexpr char kLaunchingGame[] = "ゲームクライアントを起動しています。";
inline constexpr char kHostIsLaunching[] = "ホストが起動を開始しました。";
inline constexpr char kGameUnderWay[] = "対戦中のため参加できません。";

inline constexpr char kPopulation[] = "接続人数 : %6d人  部屋数 : %6d室";
inline constexpr char kRoomChatLabel[] = "部屋チャット：";
inline constexpr char kProtocolVersionLine[] = "Protocol Version %d.%02d";
inline constexpr char kClientVersionLine[] = "Lobby Client Version %d.%02d";

// Rooms.
inline constexpr char kRunning[] = "対戦中";
inline constexpr char kRecruiting[] = "募集中";
inline constexpr char kAskDelete[] = "この部屋を削除しますか？";
inline constexpr char kAskJoin[] = "この部屋に参加しますか？";
inline constexpr char kAskLeave[] = "この部屋から退出しますか？";
inline constexpr char kCannotJoinNow[] = "この部屋は対戦中のため現在参加できません。";
inline constexpr char kShowingRoom[] = "部屋情報表示";
inline constexpr char kDeleteEndsGame[] = "■現在ゲームが起動しています。部屋を削除するとゲームが終了します■";
inline constexpr char kLeaveEndsGame[] = "■現在ゲームが起動しています。部屋を退出するとゲームが終了します■";
inline constexpr char kDoJoin[] = "参加する";
inline constexpr char kDoLeave[] = "退出する";
inline constexpr char kDoDelete[] = "削除する";

// Lines in the chat lists.
inline constexpr char kMemberJoined[] = "%sさんが部屋に参加しました。";
inline constexpr char kMemberLeft[] = "%sさんが部屋を去りました。";
inline constexpr char kMemberLaunching[] = "%sさんがゲームを起動しています。";
inline constexpr char kMemberInGame[] = "%sさんがゲームにログインしました。";
inline constexpr char kMemberEndedGame[] = "%sさんがゲームを終了しました。";
inline constexpr char kKicked[] = "参加していた部屋を追い出されました。";
inline constexpr char kOwnRoomDeleted[] = "参加していた部屋が削除されました。";
inline constexpr char kControlResult[] = "メンテナンス切り替え結果：%d";
inline constexpr char kDisconnectResult[] = "クライアント切断要求：%d";
inline constexpr char kSystemMessageResult[] = "システムメッセージ送信結果：%d";
inline constexpr char kUserInNoRoom[] = "部屋未参加";

// Marks in the member list, whole and cut short.
inline constexpr char kLaunchingMark[] = "(起動中)";
inline constexpr char kLaunchingMarkCut[] = "(起動...";
inline constexpr char kPlayingMark[] = "(プレイ中)";
inline constexpr char kPlayingMarkCut[] = "(プレ...";

// Message boxes.
inline constexpr char kCannotStart[] = "初期化に失敗しました。アプリケーションが起動できません。";
inline constexpr char kAskLogout[] = "ログアウトして終了します。よろしいですか？";
inline constexpr char kNoAnswer[] = "サーバからの応答がありません。ロビークライアントを終了します。";
inline constexpr char kConnectionLost[] = "ロビーサーバとの接続が切断されました。";
inline constexpr char kMemberCount[] = "現在の参加人数は%d人です。%s";
inline constexpr char kAskLaunch[] = "ゲームクライアントを起動します。よろしいですか？";
inline constexpr char kGameAlreadyRuns[] =
    "ゲームが起動しているため、新しいゲームの起動に失敗しました。"
    "現在起動しているゲームが終了してから「ゲームを開始する」ボタンを押してください。";
inline constexpr char kBadHandleName[] = "空白や「,」「'」「\"」はハンドルネームに使えません。";
inline constexpr char kBlankTitle[] = "空白のみのタイトルはつけられません。";
inline constexpr char kPasswordNeeded[] = "パスワードが必要です。パスワードを入力してください。";

}  // namespace lobby::text
