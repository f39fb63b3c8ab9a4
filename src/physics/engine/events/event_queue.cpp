#include "physics/engine/events/event_queue.h"

#include <algorithm>

EventQueue::EventQueue(int capacity) {
    GrowTo(capacity);
}

EventQueue::NodeIndex EventQueue::Insert(PhysEvent& event, float key) {
    if (freeHead_ == kNoNode) GrowTo(2 * Capacity() + 1);
    if (freeHead_ == kNoNode) return kNoNode;

    const NodeIndex index = freeHead_;
    freeHead_ = nodes_[index].sorted.next;
    nodes_[index] = {.key = key, .event = &event};
    ++count_;

    if (head_ != kNoNode && key > Earliest()) {
        InsertBehindHead(index);
    } else {
        Link(&Node::sorted, head_, kNoNode, index);
    }
    return index;
}

void EventQueue::Remove(NodeIndex index) {
    Unlink(&Node::sorted, head_, index);
    if (nodes_[index].inExpressLane) Unlink(&Node::express, expressHead_, index);
    nodes_[index] = {.sorted = {.next = freeHead_}};
    freeHead_ = index;
    --count_;
}

void EventQueue::Rebase(float shift) {
    for (NodeIndex index = head_; index != kNoNode; index = nodes_[index].sorted.next) nodes_[index].key -= shift;
}

void EventQueue::GrowTo(int capacity) {
    const int oldCapacity = Capacity();
    nodes_.SetSize(std::min(capacity, kMaxCapacity));
    for (int index = Capacity() - 1; index >= oldCapacity; --index) {
        nodes_[index] = {.sorted = {.next = freeHead_}};
        freeHead_ = static_cast<NodeIndex>(index);
    }
}

void EventQueue::InsertBehindHead(NodeIndex index) {
    const float key = nodes_[index].key;
    const auto isEarlier = [&](NodeIndex other) { return other != kNoNode && nodes_[other].key < key; };

    int hops = 3;
    NodeIndex lastExpress = kNoNode;
    for (NodeIndex next = expressHead_; isEarlier(next); next = nodes_[next].express.next) {
        lastExpress = next;
        ++hops;
    }

    const NodeIndex start = lastExpress == kNoNode ? head_ : lastExpress;
    int steps = 0;
    NodeIndex previous = start;
    for (; isEarlier(nodes_[previous].sorted.next); previous = nodes_[previous].sorted.next) ++steps;
    Link(&Node::sorted, head_, previous, index);

    if (steps <= hops) return;
    NodeIndex promoted = start;
    for (int step = 0; step < hops - 2; ++step) promoted = nodes_[promoted].sorted.next;
    nodes_[promoted].inExpressLane = true;
    Link(&Node::express, expressHead_, lastExpress, promoted);
}

void EventQueue::Link(Lane lane, NodeIndex& head, NodeIndex previous, NodeIndex index) {
    NodeIndex& next = previous == kNoNode ? head : (nodes_[previous].*lane).next;
    nodes_[index].*lane = {.next = next, .previous = previous};
    if (next != kNoNode) (nodes_[next].*lane).previous = index;
    next = index;
}

void EventQueue::Unlink(Lane lane, NodeIndex& head, NodeIndex index) {
    const auto [next, previous] = nodes_[index].*lane;
    (previous == kNoNode ? head : (nodes_[previous].*lane).next) = next;
    if (next != kNoNode) (nodes_[next].*lane).previous = previous;
}
