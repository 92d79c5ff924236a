/*
 * Queues callbacks under a mutex and runs them in posting order on the thread that calls Drain.
 */
#include "engine/core/MainThread.hpp"

#include <mutex>
#include <vector>

namespace hearth {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
}  // namespace

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(fn));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(g_mutex);
        // Taking the queue out lets callbacks run unlocked, so they may post more work for the
        // next Drain.
        work.swap(g_queue);
    }
    for (auto& fn : work) fn();
}

size_t MainThread::Pending() {
    std::lock_guard lock(g_mutex);
    return g_queue.size();
}

}  // namespace hearth
