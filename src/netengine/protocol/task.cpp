#include "netengine/protocol/task.h"

namespace orv_qsp {

void task_list::add(std::unique_ptr<task> owned) {
    entries_.push_back({.work = owned.get(), .owned = std::move(owned)});
}

void task_list::add(task& borrowed) {
    entries_.push_back({.work = &borrowed});
}

void task_list::run() {
    for (auto next = entries_.begin(); next != entries_.end();) {
        if (next->work->run()) {
            next->work->finish();
            next = entries_.erase(next);
        } else {
            ++next;
        }
    }
}

void task_list::clear() {
    for (; !entries_.empty(); entries_.pop_front()) entries_.front().work->finish();
}

}  // namespace orv_qsp
