#pragma once

#include <cstdint>

#include "core/util/array_base.h"

class PhysEvent;

/// Pending events, sorted by a time key. Among equal keys the one inserted last comes first.
///
/// The nodes form a sorted list. Some of them are also in an express lane, which an insertion follows as far as it
/// can before it walks the list, and which gains a node whenever that walk was long.
class EventQueue {
public:
    using NodeIndex = std::uint16_t;

    static constexpr NodeIndex kNoNode = 0xFFFF;
    static constexpr int kMaxCapacity = 65532;
    /// What `Earliest` answers for an empty queue.
    static constexpr float kNever = 1e10f;

    explicit EventQueue(int capacity);

    /// Returns the event's node, or `kNoNode` if the queue is full and cannot grow.
    NodeIndex Insert(PhysEvent& event, float key);
    void Remove(NodeIndex index);

    /// Subtracts `shift` from every key.
    void Rebase(float shift);

    float Earliest() const { return head_ == kNoNode ? kNever : nodes_[head_].key; }
    NodeIndex Head() const { return head_; }
    /// The event that is due first, or null.
    PhysEvent* First() const { return head_ == kNoNode ? nullptr : nodes_[head_].event; }
    int Count() const { return count_; }
    int Capacity() const { return nodes_.Size(); }

private:
    struct Links {
        NodeIndex next = kNoNode;
        NodeIndex previous = kNoNode;
    };
    struct Node {
        Links sorted;  ///< In a free node, `next` is the next free one.
        Links express;
        bool inExpressLane = false;
        float key = 0.0f;
        PhysEvent* event = nullptr;
    };
    using Lane = Links Node::*;

    void GrowTo(int capacity);
    void InsertBehindHead(NodeIndex index);
    /// With `previous` being `kNoNode`, the node becomes the lane's head.
    void Link(Lane lane, NodeIndex& head, NodeIndex previous, NodeIndex index);
    void Unlink(Lane lane, NodeIndex& head, NodeIndex index);

    ArrayBase<Node> nodes_;
    NodeIndex freeHead_ = kNoNode;
    NodeIndex head_ = kNoNode;
    NodeIndex expressHead_ = kNoNode;
    int count_ = 0;
};
