#include "core/app/main_menu.h"

std::vector<platform::Menu> MainMenu() {
    using platform::MenuItem;
    const auto command = [](MenuId id, const char* text) { return MenuItem{MenuItem::Kind::Command, id, text}; };
    const auto check = [](MenuId id, const char* text, bool on) {
        return MenuItem{MenuItem::Kind::Check, id, text, on};
    };
    const MenuItem separator;

    return {
        {"ファイル(&F)", {command(kMenuExit, "アプリケーションの終了(&X)")}},
        {"環境設定(&C)",
         {
             check(kMenuShadow, "影", false),
             check(kMenuSound, "サウンド", true),
             separator,
             command(kMenuScreenMode, "画面モード設定(&M)"),
             command(kMenuQuality, "画質設定(&V)"),
             separator,
             check(kMenuTutorial, "チュートリアルメッセージ", true),
             check(kMenuControlHelp, "操作説明ウィンドウ", true),
             check(kMenuReverseCamera, "カメラ逆動作", false),
             check(kMenuCameraBehind, "カメラ背後固定", false),
             command(kMenuShadowTuning, "デバッグ用画質調整"),
             command(kMenuAutoDemoTool, "オートデモ用ツール"),
         }},
        {"ヘルプ(&H)", {command(kMenuVersion, "バージョン情報 ...(&A)")}},
    };
}
