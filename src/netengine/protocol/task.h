#pragma once

#include <list>
#include <memory>

namespace orv_qsp {

/// Work that a session or a server advances once per update.
class task {
public:
    task() = default;
    task(const task&) = delete;
    task& operator=(const task&) = delete;
    virtual ~task() = default;

    /// True when the task has finished.
    virtual bool run() = 0;

    /// Called once as the task leaves its list, whether it finished or was cut short.
    virtual void finish() {}
};

/// Tasks in the order in which they were added. A running task may add more.
class task_list {
public:
    ~task_list() { clear(); }

    /// The list deletes this task when it is over.
    void add(std::unique_ptr<task> owned);

    /// This task stays its owner's, and must outlive its time in the list.
    void add(task& borrowed);

    void run();
    void clear();

private:
    struct entry {
        task* work;
        std::unique_ptr<task> owned;
    };

    std::list<entry> entries_;
};

}  // namespace orv_qsp
