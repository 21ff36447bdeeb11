#pragma once

#include "Canvas.h"

#include <algorithm>
#include <future>
#include <thread>
#include <vector>

namespace art {

// Draws n pictures with draw(i) on all cores; the results come back in index order.
template <typename Draw>
std::vector<Canvas> drawAll(int n, Draw draw)
{
    std::vector<Canvas> out(static_cast<size_t>(n));
    const int workers = std::max(1, std::min(n, static_cast<int>(std::thread::hardware_concurrency())));
    std::vector<std::future<void>> jobs;
    for (int w = 0; w < workers; ++w)
        jobs.push_back(std::async(std::launch::async, [&, w] {
            for (int i = w; i < n; i += workers)
                out[static_cast<size_t>(i)] = draw(i);
        }));
    for (auto& j : jobs)
        j.get();
    return out;
}

} // namespace art
