#pragma once

#include "netengine/socket/block_pool.h"
#include "netengine/socket/frame.h"

namespace orv {

/// Takes frames from one pool and queues them, first in first out, without any memory of its own: each block
/// begins with the pool offset of the next frame.
class frame_queue {
public:
    explicit frame_queue(block_pool& pool) : pool_(pool) {}

    /// An unqueued frame with room for `bytes`, or a null view when the pool is full.
    frame_view allocate(std::size_t bytes);

    /// Returns an unqueued frame, if any, to the pool and nulls the view.
    void free(frame_view& frame);

    void push(frame_view frame);

    /// A null view when the queue is empty.
    frame_view pop();

    void clear();
    bool empty() const { return !head_; }
    std::size_t message_count() const;

private:
    frame_view next_of(frame_view frame) const;
    void link(frame_view frame, frame_view next);

    block_pool& pool_;
    frame_view head_;
    frame_view tail_;
};

}  // namespace orv
