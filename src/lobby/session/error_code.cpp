#include "lobby/session/error_code.h"

#include <array>

namespace lobby {
namespace {

constexpr std::array ErrorMessageTable{
    "ログインに失敗しました。",
    "ログインしていないことになっています。",
    "あなたが作成した部屋はすでに存在します。",
    "部屋の作成に失敗しました。",
    "部屋へ参加できませんでした。",
    "部屋が見つかりません。",
    "部屋が満員で参加できませんでした。",
    "部屋からの退出に失敗しました。",
    "部屋を削除することができませんでした。",
    "この部屋はロックされています。",
    "パスワードが違います。",
    "同じハンドル名の人がすでにログインしています。ハンドル名を変えてください。",
    "バージョンが正しくないようです。最新版を取得してください。",
    "ロビーサーバは現在メンテナンスのため停止しています。",
    "実行する権限がありません。",
    "部屋の所有者を追い出すことはできません。",
    "対象が見つかりません。",
    "部屋からの追い出しに失敗しました。",
    "ゲームが対戦中のため参加できませんでした。",
    "メモリ不足などの予期せぬ理由により、チャットが表示できませんでした。",
    "申し訳ありませんが、現在サーバが混み合っております。しばらくしてから再度お試しください。",
    "サーバからの要求によりログアウトしました。",
    "その色は読みにくくなるのでお勧めできません。",
    "アップデータを起動してください。",
    "ハンドル名に使えない文字や単語が含まれています。",
    "部屋のタイトルに使えない文字や単語が含まれています。",
    "部屋の解説に使えない文字や単語が含まれています。",
    "不明なエラーです。",
};
static_assert(ErrorMessageTable.size() == static_cast<std::size_t>(ErrorCode::Unknown) + 1);

}  // namespace

const char* ErrorMessage(ErrorCode code) {
    const auto row = static_cast<std::size_t>(code);
    return row < ErrorMessageTable.size() ? ErrorMessageTable[row] : ErrorMessageTable.back();
}

}  // namespace lobby
