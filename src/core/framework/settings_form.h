#pragma once

#include <array>

#include "core/framework/device_choice.h"

/// The lists of the screen-mode dialog, apart from its widgets. Each choice narrows the lists after it, which keep
/// their own choice where they can and otherwise fall to their first item.
class SettingsForm {
public:
    enum class Field {
        Adapter,
        Device,
        Screen,  ///< Window or full screen.
        AdapterFormat,
        Resolution,
        RefreshRate,
        BackBufferFormat,
        DepthFormat,
        MultisampleType,
        MultisampleQuality,
        VertexProcessing,
        Interval,
    };

    static constexpr const char* kWindowText = "ウィンドウモード";
    static constexpr const char* kFullScreenText = "フルスクリーンモード";

    struct List {
        std::vector<std::string> items;
        int selected = -1;
        bool enabled = true;
    };

    SettingsForm(const CD3DDeviceCatalog& catalog, const CD3DDeviceSettings& settings);

    const List& Get(Field field) const { return lists_[static_cast<std::size_t>(field)]; }
    void Select(Field field, int item);

    const CD3DDeviceSettings& Settings() const { return settings_; }

private:
    template <typename T>
    T Offer(Field field, const std::vector<T>& values, const T& wanted, auto nameOf);

    void Refill();
    void OfferDevice();
    void OfferMode(DeviceChoice& choice);
    bool OfferCombination(DeviceChoice& choice, gfx::Format wanted);
    void OfferDetails(DeviceChoice& choice);

    const CD3DDeviceCatalog& catalog_;
    CD3DDeviceSettings settings_;
    std::array<List, static_cast<std::size_t>(Field::Interval) + 1> lists_;
    /// The player's choice while it is being carried through the lists.
    std::optional<std::pair<Field, int>> picked_;
};
