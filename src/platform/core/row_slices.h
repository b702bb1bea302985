// Splits rows [0, rows) into one slice per thread for work whose rows are independent: the
// worker threads take the first slices, the calling thread the last (with what the division
// leaves over), and the call returns once every slice is done. Leaves out pools and queues:
// each call starts its threads and joins them.
#pragma once

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

namespace zv {

// `work(first, end)` must touch only its own rows; `threads` is clamped to [1, rows].
inline void ForEachRowSlice(int rows, int threads,
                            const std::function<void(int first, int end)>& work) {
    if (rows <= 0) return;
    threads = std::clamp(threads, 1, rows);
    const int slice = rows / threads;
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(threads - 1));
    for (int i = 0; i + 1 < threads; ++i) workers.emplace_back(work, i * slice, (i + 1) * slice);
    work((threads - 1) * slice, rows);
    for (std::thread& worker : workers) worker.join();
}

}  // namespace zv
