// The archive, NPC scripts, the three kinds of settings file and the update client's file list.

#include <fstream>

#include "archive/archive_writer.h"
#include "core/util/config_file.h"
#include "core/util/pel_file_mng.h"
#include "file_list/content_packer.h"
#include "fuzz/target.h"
#include "game/npc/record/npc_record.h"
#include "lobby/settings/settings.h"
#include "support/temp_dir.h"
#include "updater/config/config_cipher.h"
#include "updater/config/updater_config.h"

namespace fuzz {
namespace {

/// For the readers that take a path.
std::filesystem::path OnDisk(const char* name, ByteSpan bytes) {
    static const TempDir folder;
    std::ofstream(folder / name, std::ios::binary) << AsText(bytes);
    return folder / name;
}

bool ReadArchive(ByteSpan input) {
    CPelFileMng archive;
    if (!archive.AttachArchive(OnDisk("media.dat", input).string())) return false;
    for (const CPelFileMng::File& file : archive.Files()) {
        archive.LoadFileNew("../data/media/texture/" + file.name);
        archive.GetNextFileIn(file);
    }
    for (std::uint16_t directory = 0; directory < archive.Directories().size(); ++directory) {
        archive.FindChildDirectory(directory, "texture");
        archive.GetNextSibling(directory);
        archive.GetFirstFileIn(directory);
    }
    return true;
}

Seeds ArchiveSeeds() {
    return {PackArchive({{"top.txt", {1}}, {"media/a.ags", {2, 3}}, {"media/sky/b", {4}}, {"media/texture/b", {5}}})};
}

bool ReadNpcScript(ByteSpan input) {
    return !ReadNpcRecords(input).empty();
}

Seeds NpcScriptSeeds() {
    return {WriteNpcRecords(std::array{NpcRecord{.kind = NpcRecordKind::MovePoint, .point = {1, 2, 3}}})};
}

bool ReadGameSettings(ByteSpan input) {
    const ConfigFile file(OnDisk("config.ini", input), "ZYN DEMO");
    const bool found = file.Read("QUALITY").has_value();
    file.Write(input.size() % 2 == 0 ? "QUALITY" : "SHADOW", "1");
    return found;
}

Seeds GameSettingsSeeds() {
    return {TextSeed("[other]\r\nQUALITY=1\r\n[zyn demo]\r\n; note\r\n quality = \"2\" \r\nSOUND=\r\n[last]")};
}

bool ReadLobbySettings(ByteSpan input) {
    const std::filesystem::path folder = OnDisk("roomdesk.ini", input).parent_path();
    const bool hasEntries = lobby::CIniFile().Open(folder, "roomdesk") > 0;
    lobby::Settings settings;
    settings.Load(folder);
    settings.SetChatLog(false);
    settings.SetAccountName(settings.Values().accountName);
    settings.Save();
    return hasEntries;
}

Seeds LobbySettingsSeeds() {
    return {
        TextSeed("# note\r\ngameclient = zynplay.exe\r\nserver_addr = localhost\r\nserver_port = 45601\r\n"
                 "account_name = \x82\xA0\x95\x5C\r\npassword = x\r\nchat_text_color = 0x00ff8000\r\n"
                 "chat_log = on\nchat_display_type = change\nsound_notify = off")};
}

bool ReadUpdaterSettings(ByteSpan input) {
    LooksLikePlainText(input);
    DecryptBuffer({input.begin(), input.end()}, ConfigKey{});

    IPrivateProfile profile;
    if (profile.OpenBuffer(AsText(input))) {
        profile.SetInt("notify", "latest_number", 7);
        profile.AddFloat("updater", "ratio", 0.5f);
        profile.Serialize();
    }

    UpdaterConfig config;
    if (config.OpenPlain(OnDisk("patchdesk.conf", input)) != ConfigError::None) return false;
    config.GetNoticeDirectory();
    ContentIdOf(config.GetUpdaterContentId());
    return config.GetNoticeNumber() >= 0 || !config.GetServerAddress().empty();
}

Seeds UpdaterSettingsSeeds() {
    return {
        TextSeed("[notify]\r\n latest_number = 0x10\r\n directory = \"./information/%06d.txt\"\r\n# note\r\n"
                 "[updater]\n content_id = \"zynu\"\n\n\n ratio = -1.5\n latest_version_number = -3\n")};
}

bool ReadFileList(ByteSpan input) {
    const std::optional<FileList> list = ParseFileList(input);
    if (!list) return false;
    for (const FileEntry& entry : list->entries) {
        if (!entry.PathIn("content").lexically_normal().string().starts_with("content")) std::abort();
    }
    MakeContentDirName(ContentIdOf("zync"), list->version);
    DiffFileLists(list->entries, FileEntries(list->entries.rbegin(), list->entries.rend()));
    return true;
}

Seeds FileListSeeds() {
    Seeds lists;
    for (const auto& [path, bytes] : PackContent("zync", 26, {{"QX\\zynplay.exe", {1}}, {"data/\x95\x5C.dat", {2}}})) {
        if (path.ends_with(".info")) lists.push_back(bytes);
    }
    return lists;
}

}  // namespace

Targets FileTargets() {
    return {{"archive", ReadArchive, ArchiveSeeds},
            {"npc_script", ReadNpcScript, NpcScriptSeeds, {".npc"}},
            {"game_settings", ReadGameSettings, GameSettingsSeeds, {"config.ini"}},
            {"lobby_settings", ReadLobbySettings, LobbySettingsSeeds, {"roomdesk.ini"}},
            {"updater_settings", ReadUpdaterSettings, UpdaterSettingsSeeds, {".conf"}},
            {"file_list", ReadFileList, FileListSeeds}};
}

}  // namespace fuzz
