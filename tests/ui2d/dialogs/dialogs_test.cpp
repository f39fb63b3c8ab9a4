#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>

#include "core/app/command_line.h"
#include "core/app/kr_frame.h"
#include "core/app/services.h"
#include "core/util/config_file.h"
#include "platform/os/file.h"
#include "platform/window/toolkit.h"
#include "support/content/installation.h"
#include "support/gfx/pictures.h"
#include "support/wait.h"
#include "ui2d/screens/pel_auto_demo_mng.h"
#include "ui2d/screens/pel_cmd_mng.h"

namespace {

QAbstractButton& Button(QWidget& dialog, const QString& text) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->window() == &dialog && button->text() == text) return *button;
    }
    throw std::runtime_error("no button " + text.toStdString());
}

template <typename Dialog = QDialog>
QList<Dialog*> OpenDialogs(QWidget& owner) {
    QList<Dialog*> dialogs = owner.findChildren<Dialog*>(Qt::FindDirectChildrenOnly);
    dialogs.removeIf([](const Dialog* dialog) { return !dialog->isVisible(); });
    return dialogs;
}

void KeepPicture(QWidget& dialog, const QString& name) {
    if (const auto folder = test::KeptPicturesFolder()) {
        dialog.grab().save(QString::fromStdString(*folder / ("dialog_" + name.toStdString() + ".png")));
    }
}

/// The game on a real window.
class Dialogs : public testing::Test {
protected:
    void SetUp() override {
        qputenv("SDL_AUDIODRIVER", "dummy");
        installation.Enter("QX");
        ASSERT_TRUE(toolkit);
        services.emplace(ParseCommandLine({}), platform::OpenWindow);
        ASSERT_TRUE(services->Started());
        while (gpPelInterface->GetState() != Screen::Title) ASSERT_TRUE(GetKrFrame()->RunOnce());
    }

    static QWidget& Owner() { return *GetKrFrame()->GetWindow()->DialogParent(); }

    /// Asks twice, to see that there is only one.
    static QDialog& Open(MenuId id) {
        gpPelInterface->OnCommand(id);
        gpPelInterface->OnCommand(id);
        GetKrFrame()->RunOnce();
        if (OpenDialogs(Owner()).size() != 1) throw std::runtime_error("not exactly one dialog is open");
        return *OpenDialogs(Owner()).front();
    }

    test::Installation installation;
    std::unique_ptr<platform::Toolkit> toolkit = platform::Toolkit::Start("dialogs_test");
    std::optional<Services> services;
};

TEST_F(Dialogs, TheVersionClosesOnAClickAndOpensAgain) {
    QDialog& dialog = Open(kMenuVersion);
    KeepPicture(dialog, "version");
    QMouseEvent release(QEvent::MouseButtonRelease, {5, 5}, {5, 5}, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &release);
    EXPECT_TRUE(OpenDialogs(Owner()).empty());
    Open(kMenuVersion);
}

TEST_F(Dialogs, OnlyAConfirmedQualityIsApplied) {
    QDialog* dialog = &Open(kMenuQuality);
    Button(*dialog, "高品質モード").click();
    KeepPicture(*dialog, "quality");
    Button(*dialog, "キャンセル").click();

    dialog = &Open(kMenuQuality);
    EXPECT_TRUE(Button(*dialog, "低品質モード").isChecked());
    Button(*dialog, "決定").click();
    EXPECT_EQ(ReadConfigString("QUALITY"), "0");
    EXPECT_EQ(GetKrFrame()->postProcess.Hdr(), nullptr);

    dialog = &Open(kMenuQuality);
    Button(*dialog, "最高品質モード").click();
    Button(*dialog, "決定").click();
    EXPECT_EQ(ReadConfigString("QUALITY"), "3");
    EXPECT_NE(GetKrFrame()->postProcess.RunningHdr(), nullptr);
    EXPECT_TRUE(Button(Open(kMenuQuality), "最高品質モード").isChecked());
}

TEST_F(Dialogs, TheScreenModeIsAppliedAndStoredOnlyOnOk) {
    const auto answer = [](const char* screen, const char* closeWith) {
        QTimer::singleShot(0, &Owner(), [=] {
            QDialog& dialog = *OpenDialogs(Owner()).front();
            QComboBox& resolution = *dialog.findChildren<QComboBox*>().at(2);
            EXPECT_FALSE(resolution.isEnabled());
            Button(dialog, screen).click();
            if (resolution.isEnabled()) Q_EMIT resolution.activated(resolution.findText("640 by 480"));
            KeepPicture(dialog, "screen_mode");
            Button(dialog, closeWith).click();
        });
        GetKrFrame()->GetWindow()->Dispatch(platform::MenuCommand{kMenuScreenMode});
        EXPECT_TRUE(GetKrFrame()->IsActive());
    };
    WriteConfigString("OTHER", "kept");
    const auto before = platform::ReadTextFile("config.ini");
    answer("フルスクリーンモード", "キャンセル");
    EXPECT_TRUE(GetKrFrame()->IsWindowed());
    EXPECT_EQ(platform::ReadTextFile("config.ini"), before);

    answer("フルスクリーンモード", "OK");
    EXPECT_EQ(GetKrFrame()->GetBackBufferSize(), (platform::Extent{640, 480}));
    for (const auto& [key, value] :
         {std::pair{"WINDOW", "0"}, {"WIDTH", "640"}, {"HEIGHT", "480"}, {"FORMAT", "22"}, {"OTHER", "kept"}}) {
        EXPECT_EQ(ReadConfigString(key), value) << key;
    }

    answer("ウィンドウモード", "OK");
    EXPECT_EQ(ReadConfigString("WINDOW"), "1");
    EXPECT_TRUE(WaitUntil([] {
        return GetKrFrame()->RunOnce() && GetKrFrame()->GetBackBufferSize() == platform::Extent{800, 600};
    }));
}

TEST_F(Dialogs, LightingIsAppliedWithinRangeAndStoredAsTyped) {
    QDialog& dialog = Open(kMenuShadowTuning);
    KeepPicture(dialog, "lighting");
    const auto box = [&](const char* key) { return dialog.findChild<QLineEdit*>(key); };
    EXPECT_EQ(box("SHADOW_AMBIENT")->text(), "0.4499999881");

    const auto powerBefore = ReadConfigString("LIGHT_IMAGE_POWER");
    const auto keyValueBefore = ReadConfigString("HDR_KEYVALUE");
    box("POSITION[2]")->setText("2.50");
    box("RANGE_TYPE")->setText("5");
    box("LIGHT_IMAGE_POWER")->setText("1.5");
    Button(dialog, "適用").click();

    EXPECT_EQ(GetKrFrame()->lighting.shadow.position.z, 2.5f);
    EXPECT_EQ(GetKrFrame()->lighting.shadow.rangeType, ShadowRangeType::LevelAheadOfCamera);
    EXPECT_EQ(ReadConfigString("POSITION[2]"), "2.50");
    EXPECT_EQ(ReadConfigString("RANGE_TYPE"), "5");
    EXPECT_EQ(ReadConfigString("LIGHT_IMAGE_POWER"), powerBefore);
    EXPECT_EQ(ReadConfigString("HDR_KEYVALUE"), keyValueBefore);
}

TEST_F(Dialogs, AFirstLightingFileHasTheShadowKeysBeforeTheKeyValueAndTheLightImage) {
    gpPelInterface->ChangeState(Screen::GameEntry1);
    ASSERT_TRUE(WaitUntil([] { return GetKrFrame()->RunOnce() && GetKrFrame()->IsSkyLoaded(); }));
    QDialog& dialog = Open(kMenuShadowTuning);
    dialog.findChild<QLineEdit*>("HDR_KEYVALUE")->setText("0.18");
    dialog.findChild<QLineEdit*>("LIGHT_IMAGE_POWER")->setText("0.5");
    std::filesystem::remove("config.ini");
    Button(dialog, "適用").click();

    std::vector<std::string> keys;
    std::istringstream lines(platform::ReadTextFile("config.ini").value_or(""));
    for (std::string line; std::getline(lines, line);) {
        if (const std::size_t equals = line.find('='); equals != std::string::npos)
            keys.push_back(line.substr(0, equals));
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"SHADOW_AMBIENT", "DROP_TYPE", "BACK_DISTANCE", "TOTAL_AMBIENT", "RANGE_TYPE",
                                        "D_POSITION[0]", "D_POSITION[1]", "D_POSITION[2]", "POSITION[0]", "POSITION[1]",
                                        "POSITION[2]", "HDR_KEYVALUE", "LIGHT_IMAGE_POWER"}));
}

TEST_F(Dialogs, TheToolEditsTheDetailsOfEachKind) {
    QDialog& tool = Open(kMenuAutoDemoTool);
    const auto add = [&](const char* kind) -> QDialog& {
        tool.findChild<QListWidget*>()->clearSelection();
        Button(tool, kind).click();
        Button(tool, "詳細設定").click();
        QDialog& detail = *OpenDialogs(tool).at(0);
        KeepPicture(detail, QString("record_%1").arg(gPelAutoDemoMng.GetCount()));
        return detail;
    };

    QDialog& start = add("開始ポイント");
    Button(start, "走りフラグ").click();
    EXPECT_EQ(gPelAutoDemoMng.GetRecord(0)->extra.x, 1.0f);
    Button(start, "初期値に戻す").click();
    EXPECT_EQ(gPelAutoDemoMng.GetRecord(0)->extra.x, -1.0f);

    QDialog& camera = add("カメラポジション");
    for (int axis = 0; axis < 3; ++axis)
        camera.findChildren<QLineEdit*>()[axis]->setText(std::array{"0", "3", "4"}[axis]);
    Button(camera, "適用").click();
    Button(camera, "Zoom Out").click();
    EXPECT_LT(Length(gPelAutoDemoMng.GetRecord(1)->point - Vec3{0, 3.6f, 4.8f}), 1e-5f);

    Button(add("アクション"), "キック").click();
    EXPECT_EQ(gPelAutoDemoMng.GetRecord(3)->kind, NpcRecordKind::Kick);
    Button(add("終了ポイント"), "デモ終了通知").click();
    EXPECT_EQ(gPelAutoDemoMng.GetRecord(4)->point.y, 1.0f);
    KeepPicture(tool, "tool");

    Button(tool, "終了").click();
    Open(kMenuAutoDemoTool);
    EXPECT_EQ(gPelAutoDemoMng.GetCount(), 0);
}

TEST_F(Dialogs, TheToolSavesAndLoadsAndReportsAFailedSave) {
    QDialog& tool = Open(kMenuAutoDemoTool);
    const auto choose = [&](const char* button, const std::filesystem::path& file) {
        Button(tool, button).click();
        QFileDialog* chooser = OpenDialogs<QFileDialog>(tool).at(0);
        emit chooser->fileSelected(QString::fromStdString(file));
        chooser->close();
    };
    Button(tool, "カメラポジション").click();
    choose("保存", installation / "デモ.npc");
    EXPECT_EQ(platform::FileSize(installation / "デモ.npc"), 64u);

    Button(tool, "削除").click();
    choose("読込", installation / "デモ.npc");
    EXPECT_EQ(tool.findChild<QListWidget*>()->count(), 2);

    choose("保存", installation / "no folder/demo.npc");
    EXPECT_EQ(OpenDialogs<QMessageBox>(tool).size(), 1);
}

}  // namespace
