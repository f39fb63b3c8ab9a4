#include "ui2d/draw/yat_cags.h"

#include <new>

#include "core/util/debug.h"
#include "core/util/pel_file_mng.h"
#include "platform/text/encoding.h"

namespace {

constexpr float kTimeStep = 0.01f;

std::string VmtNameOf(std::string_view agsName) {
    constexpr std::string_view kExtension = "vmt";
    agsName.remove_suffix(std::min(agsName.size(), kExtension.size()));
    return std::string(agsName).append(kExtension);
}

/// The whole file in a block of its size; empty when it is missing, empty or unreadable.
common::HookBytes ReadWholeFile(std::string_view name) {
    common::HookBytes file(PelGetFileSize(name));
    if (!file.empty() && !PelReadFile(name, file)) file.clear();
    return file;
}

}  // namespace

std::unique_ptr<yatCAGS> gpYatCAGS;

yatCAGS::yatCAGS() {
    renderer_.InitDefault();
    renderer_.SetPair(0, 0);
    imageResource_.Init(kMaxSets);
    imageResource_.Connect(&renderer_);
}

const AgsData* yatCAGS::LoadAgs(std::string_view name, ImageHandle& image) {
    image = kNoImage;
    if (name.empty() || sets_.size() >= kMaxSets) return nullptr;
    try {
        return LoadSet(name, image);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

const AgsData* yatCAGS::LoadSet(std::string_view name, ImageHandle& image) {
    const common::HookBytes agsFile = ReadWholeFile(name);
    Set set{.data = std::make_unique<AgsData>()};
    if (agsFile.empty() || !set.data || !set.data->Load(agsFile)) return nullptr;

    // Room first: a handle that the table could not take would never be given back.
    sets_.reserve(kMaxSets);
    const std::string vmtName = VmtNameOf(name);
    set.vmtFile = ReadWholeFile(vmtName);
    set.image = imageResource_.Load(set.vmtFile);
    if (set.image == kNoImage) {
        FatalStop("AGS に対応するVMT の作成に失敗した[キャンセル]で問題ファイルを表示 %s",
                  platform::Cp932ToUtf8(vmtName).c_str());
        return nullptr;
    }
    image = set.image;
    return sets_.emplace_back(std::move(set)).data.get();
}

void yatCAGS::ReleaseAll() {
    for (const Set& set : sets_) imageResource_.Unload(set.image);
    sets_.clear();
}

void yatCAGS::Shutdown() {
    ReleaseAll();
    imageResource_.Disconnect();
    imageResource_.ReleaseAll();
    renderer_.ReleaseAll();
    ResourceConnect_Term();
}

std::unique_ptr<AgsObject> yatCAGS::CreateInstance(const AgsData& data, ImageHandle image, int animationNumber) {
    auto instance = std::make_unique<AgsObject>();
    if (!instance || !instance->Bind(data, animationNumber)) return nullptr;
    instance->SetImageResource(image);
    instance->SetTime(0.0f);
    instance->SetLoop(true);
    return instance;
}

void yatCAGS::StepInstance(AgsObject& instance) {
    instance.AddTime(kTimeStep);
    instance.Update();
}
