#pragma once

namespace CoreWisp {

// Work posted to a ThreadPool; run() is called on a worker thread once per
// post. The pool does not own the task.
struct ThreadTask {
    virtual void run() = 0;

protected:
    ~ThreadTask() = default;
};

}  // namespace CoreWisp
