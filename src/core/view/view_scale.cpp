#include "core/view/view_scale.h"

#include <cstdint>

namespace {

/// Kept as a fraction, so that the client's far edge lands exactly on the back buffer's.
struct Ratio {
    int backBuffer = 1;
    int client = 1;

    static Ratio Of(int backBuffer, int client) {
        return backBuffer > 0 && client > 0 ? Ratio{backBuffer, client} : Ratio{};
    }
    int ToVirtual(std::int64_t value) const { return static_cast<int>(value * backBuffer / client); }
    int ToClient(std::int64_t value) const { return static_cast<int>(value * client / backBuffer); }
};

platform::Extent gClient{640, 480};
Ratio gRatioX;
Ratio gRatioY;

}  // namespace

void SetViewSizes(platform::Extent client, platform::Extent backBuffer) {
    gClient = client;
    gRatioX = Ratio::Of(backBuffer.width, client.width);
    gRatioY = Ratio::Of(backBuffer.height, client.height);
}

platform::Point ClientToVirtual(platform::Point point) {
    return {gRatioX.ToVirtual(point.x), gRatioY.ToVirtual(point.y)};
}

platform::Point VirtualToClient(platform::Point point) {
    return {gRatioX.ToClient(point.x), gRatioY.ToClient(point.y)};
}

platform::Rect ClientRectToVirtual(platform::Rect rect) {
    if (rect.right < rect.left) rect.right = rect.left + 1;
    if (rect.bottom < rect.top) rect.bottom = rect.top + 1;
    const auto [left, top] = ClientToVirtual({rect.left, rect.top});
    const auto [right, bottom] = ClientToVirtual({rect.right, rect.bottom});
    return {left, top, right, bottom};
}

platform::Rect GetViewRect() {
    return ClientRectToVirtual({0, 0, gClient.width, gClient.height});
}
