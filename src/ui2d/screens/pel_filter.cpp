#include "ui2d/screens/pel_filter.h"

#include <algorithm>

#include "core/app/kr_frame.h"
#include "ui2d/draw/yat_draw.h"

namespace {

constexpr int kLoadingImage = 1;
constexpr int kNoLoadingImage = 0;
constexpr float kLongestStep = 0.2f;
constexpr float kCoverDepth = 0.9f;

}  // namespace

CPelFilter::CPelFilter(Kind kind) : kind_(kind) {
    if (kind_ == Kind::LoadingPicture) yatSetLoadingImage(kLoadingImage);
}

CPelFilter::~CPelFilter() {
    if (kind_ == Kind::LoadingPicture) yatSetLoadingImage(kNoLoadingImage);
}

void CPelFilter::Uncover(bool fade) {
    state_ = fade && state_ != State::Clear ? State::Uncovering : State::Clear;
    if (state_ == State::Clear) level_ = 0;
}

void CPelFilter::Cover(bool fade) {
    state_ = fade && state_ != State::Covered ? State::Covering : State::Covered;
    level_ = state_ == State::Covered ? 1.0f : 0.0f;
}

void CPelFilter::Update(float dt) {
    const KrFrame* frame = GetKrFrame();
    if (state_ == State::Clear || !frame) return;

    dt = std::min(dt, kLongestStep);
    if (state_ == State::Uncovering) {
        level_ -= dt;
        if (level_ <= 0) Uncover(false);
    } else if (state_ == State::Covering) {
        level_ += dt;
        if (level_ >= 1) Cover(false);
    }

    if (kind_ == Kind::LoadingPicture) {
        yatDrawLoadingScreen(level_);
    } else if (state_ != State::Clear) {
        const auto [width, height] = frame->GetClientSize();
        const auto queue = kind_ == Kind::Back ? yatQueueFullRectBack : yatQueueFullRectFront;
        queue({static_cast<float>(width), static_cast<float>(height), kCoverDepth}, {0, 0, 0, level_});
    }
}
