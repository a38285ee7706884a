#pragma once
#include "core/ThreadPool.h"

namespace WispNUT {

// The process's pool for the editors' background work, as the toolkit sees it.
struct IVisualsPool : CoreWisp::ThreadPool {
    using ThreadPool::ThreadPool;
    ~IVisualsPool() override = default;
};

}  // namespace WispNUT
