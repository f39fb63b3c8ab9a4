#include "game/world/world_time_manager.h"

#include <algorithm>
#include <memory>

#include "core/util/debug.h"
#include "game/world/net_frame.h"

namespace {

// The lags, per unit of stretch, between which the clock speeds up: half a step and ten steps.
constexpr double kCatchUpFrom = 0.01515;
constexpr double kCatchUpFullAt = 0.303;
constexpr double kMaxExtraRate = 0.8;

std::unique_ptr<WorldTimeManager> gWorldTimeManager;

}  // namespace

void WorldTimeManager::Reset() {
    worldTime_ = target_ = 0.0;
    running_ = false;
}

void WorldTimeManager::SetTarget(double target, float stretch) {
    stretch_ = stretch;
    target_ = target;
    if (worldTime_ > target) {
        if (!IsSinglePlayerRun()) FatalStop("巻き戻りの可能性。バグ？");
        worldTime_ = target;
    }
    running_ = true;
}

void WorldTimeManager::Advance(float elapsedSeconds) {
    if (!running_) return;
    if (IsSinglePlayerRun()) {
        worldTime_ += elapsedSeconds;
    } else {
        worldTime_ = std::min(worldTime_ + CatchUpRate() * elapsedSeconds, target_);
    }
}

double WorldTimeManager::CatchUpRate() const {
    const double from = kCatchUpFrom * stretch_;
    const double fullAt = kCatchUpFullAt * stretch_;
    const double lag = target_ - worldTime_;
    if (lag <= from) return 1.0;
    if (lag >= fullAt) return 1.0 + kMaxExtraRate;
    return 1.0 + kMaxExtraRate * (lag - from) / (fullAt - from);
}

void CreateWorldTimeManager() {
    gWorldTimeManager = std::make_unique<WorldTimeManager>();
}

void DestroyWorldTimeManager() {
    gWorldTimeManager.reset();
}

WorldTimeManager* GetWorldTimeManager() {
    if (!gWorldTimeManager) FatalStop("gpWorldTimeManager インスタンスの作成が遅い");
    return gWorldTimeManager.get();
}
