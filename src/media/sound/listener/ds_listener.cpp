#include "media/sound/listener/ds_listener.h"

#include <utility>

void UvsoundDsListener::Commit() {
    const std::lock_guard lock(mutex_);
    if (std::exchange(dirty_, false)) {
        mixer_.SetListenerDeferred({ToMixerVector(position_), ToMixerVector(front_), ToMixerVector(top_)});
    }
    mixer_.CommitDeferred();
}
