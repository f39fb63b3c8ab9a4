#include "ui2d/screens/pel_button.h"

#include "ui2d/screens/screen_points.h"

namespace {

bool IsPlaced(const AgsRect& rect) {
    return rect.x != 0 || rect.y != 0;
}

}  // namespace

void CPelButton::Show() {
    if (shown_) return;
    CPelObject::Show();
    shown_ = true;
    focused_ = false;
}

void CPelButton::Hide() {
    shown_ = focused_ = false;
    CPelObject::Hide();
}

void CPelButton::Press() {
    if (HasSlot()) gPelSpriteMng.Press(GetHandle());
}

bool CPelButton::HitTest(int x, int y) {
    if (!IsPlaced(hitRect_)) FindRect();
    const platform::Point corner = VirtualToClientPixels({hitRect_.x, hitRect_.y});
    const platform::Point size = VirtualToClientPixels({hitRect_.width, hitRect_.height});
    return x > corner.x && x < corner.x + size.x && y > corner.y && y < corner.y + size.y;
}

void CPelButton::FindRect() {
    const auto coversSomething = [](const AgsNode& node) { return node.IsVisible() && IsPlaced(node.GetDrawnRect()); };
    if (const AgsNode* node = FindNode(coversSomething)) hitRect_ = node->GetDrawnRect();
}
