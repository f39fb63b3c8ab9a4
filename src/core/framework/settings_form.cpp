#include "core/framework/settings_form.h"

#include "core/util/format.h"

namespace {

/// What `pick` gives for each item that `keep` accepts, without repeats.
auto Distinct(const auto& items, auto keep, auto pick) {
    std::vector<std::remove_cvref_t<std::invoke_result_t<decltype(pick), decltype(*items.begin())>>> values;
    for (const auto& item : items) {
        if (keep(item) && std::ranges::count(values, std::invoke(pick, item)) == 0)
            values.push_back(std::invoke(pick, item));
    }
    return values;
}

/// Texts at least this long are added to a list even when it already holds them.
constexpr std::size_t kTextMatchLimit = 200;

constexpr auto kAll = [](const auto&) { return true; };
constexpr auto kAddress = [](const auto& item) { return &item; };
constexpr auto kName = [](auto value) { return NameOf(value); };
constexpr auto kFormatName = [](gfx::Format format) { return D3DFormatName(format); };

}  // namespace

SettingsForm::SettingsForm(const CD3DDeviceCatalog& catalog, const CD3DDeviceSettings& settings)
    : catalog_(catalog), settings_(settings) {
    Refill();
}

void SettingsForm::Select(Field field, int item) {
    if (item < 0 || item >= std::ssize(Get(field).items)) return;
    picked_ = {field, item};
    Refill();
    picked_.reset();
}

/// Fills one list and gives its selected value; `wanted` itself when the list is empty.
template <typename T>
T SettingsForm::Offer(Field field, const std::vector<T>& values, const T& wanted, auto nameOf) {
    List& list = lists_[static_cast<std::size_t>(field)] = {};
    if (values.empty()) return wanted;
    // A list shows each text once, the first value that gives it: two adapters that describe themselves alike are
    // one item. Texts of kTextMatchLimit characters or more are never taken for one another.
    std::vector<T> shown;
    for (const T& value : values) {
        std::string text = nameOf(value);
        if (text.size() < kTextMatchLimit && std::ranges::count(list.items, text) > 0) continue;
        list.items.push_back(std::move(text));
        shown.push_back(value);
    }

    const auto kept = std::ranges::find(shown, wanted);
    list.selected = kept != shown.end() ? static_cast<int>(kept - shown.begin()) : 0;
    if (picked_ && picked_->first == field) list.selected = picked_->second;
    return shown[static_cast<std::size_t>(list.selected)];
}

void SettingsForm::Refill() {
    OfferDevice();
    DeviceChoice& choice = settings_.Current();
    OfferMode(choice);
    if (OfferCombination(choice, choice.combination ? choice.combination->backBufferFormat : gfx::Format::Unknown)) {
        OfferDetails(choice);
    }
}

void SettingsForm::OfferDevice() {
    const DeviceChoice before = settings_.Current();
    const D3DAdapterEntry* adapter =
        Offer(Field::Adapter, Distinct(catalog_.Adapters(), kAll, kAddress), before.adapter,
              [](const D3DAdapterEntry* entry) { return entry->description; });
    const DeviceType type =
        Offer(Field::Device, Distinct(adapter->devices, kAll, &D3DDeviceEntry::type), before.device->type, kName);
    const D3DDeviceEntry& device = *std::ranges::find(adapter->devices, type, &D3DDeviceEntry::type);

    settings_.isWindowed =
        Offer(Field::Screen, Distinct(device.combinations, kAll, &SurfaceChoice::windowed), settings_.isWindowed,
              [](bool windowed) { return windowed ? kWindowText : kFullScreenText; });
    settings_.Current().adapter = adapter;
    settings_.Current().device = &device;
}

void SettingsForm::OfferMode(DeviceChoice& choice) {
    ScreenMode& mode = choice.displayMode;
    // A window has no say in the desktop's mode.
    const bool windowed = settings_.isWindowed;
    const std::vector<ScreenMode> modes = windowed ? std::vector{mode} : choice.adapter->modes;
    const auto fullScreen = [](const SurfaceChoice& surface) { return !surface.windowed; };
    const auto formats = windowed ? std::vector{mode.format}
                                  : Distinct(choice.device->combinations, fullScreen, &SurfaceChoice::adapterFormat);
    mode.format = Offer(Field::AdapterFormat, formats, mode.format, kFormatName);

    const auto sizeOf = [](const ScreenMode& m) { return std::pair(m.width, m.height); };
    const auto ofFormat = [&](const ScreenMode& m) { return m.format == mode.format; };
    std::tie(mode.width, mode.height) = Offer(Field::Resolution, Distinct(modes, ofFormat, sizeOf), sizeOf(mode),
                                              [](auto size) { return Format("%d by %d", size.first, size.second); });

    const auto ofSize = [&](const ScreenMode& m) { return ofFormat(m) && sizeOf(m) == sizeOf(mode); };
    mode.refreshRate = Offer(Field::RefreshRate, Distinct(modes, ofSize, &ScreenMode::refreshRate), mode.refreshRate,
                             [](int rate) { return rate == 0 ? "Default Rate" : Format("%d Hz", rate); });

    for (const Field field : {Field::AdapterFormat, Field::Resolution, Field::RefreshRate}) {
        lists_[static_cast<std::size_t>(field)].enabled = !windowed;
    }
}

bool SettingsForm::OfferCombination(DeviceChoice& choice, gfx::Format wanted) {
    const auto suits = [&](const SurfaceChoice& surface) {
        return surface.windowed == settings_.isWindowed && surface.adapterFormat == choice.displayMode.format;
    };
    const auto suitable = Distinct(choice.device->combinations, suits, kAddress);
    const auto formatOf = [](const D3DFormatCombination* combination) { return combination->backBufferFormat; };
    const gfx::Format format = Offer(Field::BackBufferFormat, Distinct(suitable, kAll, formatOf), wanted, kFormatName);
    if (suitable.empty()) return false;
    choice.combination = *std::ranges::find(suitable, format, formatOf);
    return true;
}

void SettingsForm::OfferDetails(DeviceChoice& choice) {
    using MultisampleChoice = D3DFormatCombination::MultisampleChoice;
    const D3DFormatCombination& combination = *choice.combination;
    choice.vertexProcessing =
        Offer(Field::VertexProcessing, combination.vertexProcessingTypes, choice.vertexProcessing, kName);
    choice.presentInterval = Offer(Field::Interval, combination.presentIntervals, choice.presentInterval, kName);
    choice.depthFormat = Offer(Field::DepthFormat, combination.depthFormats, choice.depthFormat, kFormatName);
    if (!catalog_.demands.usesDepthBuffer)
        lists_[static_cast<std::size_t>(Field::DepthFormat)] = {{"(not used)"}, 0, false};

    const auto suitsDepth = [&](const MultisampleChoice& m) {
        return std::ranges::count(combination.depthConflicts, std::pair(choice.depthFormat, m.type)) == 0;
    };
    choice.multisampling =
        Offer(Field::MultisampleType, Distinct(combination.multisampleTypes, suitsDepth, &MultisampleChoice::type),
              choice.multisampling, kName);

    std::vector<int> qualities;
    for (const auto& [type, count] : combination.multisampleTypes) {
        for (int quality = 0; type == choice.multisampling && quality < count; ++quality) qualities.push_back(quality);
    }
    choice.multisampleQuality = Offer(Field::MultisampleQuality, qualities, choice.multisampleQuality,
                                      [](int quality) { return std::to_string(quality); });
}
