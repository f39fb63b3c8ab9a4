#include "ui2d/screens/pel_text.h"

#include <algorithm>

#include "platform/text/encoding.h"
#include "ui2d/text/jor_font.h"
#include "ui2d/virtual_screen/virtual_screen.h"

namespace {

constexpr int kLineY = 550;

/// One line each.
constexpr std::array<std::string_view, kTutorialMessageCount> kMessages = {
    "ようこそZYN DEMOの世界へ！",
    "ここで簡易的な操作を説明致します",
    "詳しくは「環境設定」の「操作説明ウィンドウ」にてご確認下さい",
    "キーボードの「↑」で前へ移動、「←」で左へ移動、",
    "「→」で右へ移動、「↓」で反転して後ろへ移動します",
    "移動キーを素早く二回押すと、その方向に走ります",
    "キーボードの「Z」でオブジェクトをキャッチすることができます",
    "正面から接触すると、うまくキャッチすることが出来ます",
    "キャッチしている状態で再度「Z」を押すと投げることができます",
    "うまく狙いを定めて投げて下さい",
};

}  // namespace

const std::string& TutorialMessage(int number) {
    static const std::string none;
    static const auto messages = [] {
        std::array<std::string, kTutorialMessageCount> converted;
        std::ranges::transform(kMessages, converted.begin(), platform::Utf8ToCp932);
        return converted;
    }();
    return number >= 0 && number < kTutorialMessageCount ? messages[static_cast<std::size_t>(number)] : none;
}

void CPelText::ShowMessage(int number) {
    message_ = number;
    const std::optional<int> width = Width();
    if (!width || !HasSlot()) return;

    const int room = static_cast<int>(kVirtualScreenWidth) - *width;
    gPelSpriteMng.MoveTo(GetHandle(), {room, kLineY}, {room / 2, kLineY});
    gPelSpriteMng.Show(GetHandle(), true);
}

bool CPelText::SlideOut() {
    const std::optional<int> width = Width();
    if (!width || !HasSlot()) return false;

    gPelSpriteMng.MoveTo(GetHandle(), {GetSlot()->position.x - 1, kLineY}, {-*width, kLineY});
    Hide();
    return true;
}

std::optional<int> CPelText::Width() const {
    const CJorFont* font = GetJorFont();
    if (!font) return std::nullopt;
    // A full-width character has two bytes.
    return static_cast<int>(TutorialMessage(message_).size()) * font->GetFontHeight() / 2;
}
