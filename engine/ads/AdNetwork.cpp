#include "engine/ads/AdNetwork.hpp"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <random>
#include <thread>

#include "engine/core/MainThread.hpp"

namespace hearth::ads {
namespace {

using Clock = std::chrono::steady_clock;

struct Job {
    Clock::time_point due;
    uint64_t order;  // keeps jobs due at the same time in the order they came
    std::function<void()> run;
};

struct Network {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<Job> jobs;
    std::thread thread;
    bool stopping = false;
    uint64_t nextOrder = 0;
    NetworkConfig config;
    std::mt19937 dice{20240611u};
    std::deque<LoadOutcome> loadScript;
    std::deque<ShowOutcome> showScript;
    bool onMainThread = false;

    ~Network() { Stop(); }

    void Stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
        std::lock_guard lock(mutex);
        jobs.clear();
        stopping = false;
    }

    // Called with the lock held.
    void StartLocked() {
        if (!thread.joinable()) thread = std::thread([this] { Run(); });
    }

    static bool Earlier(const Job& a, const Job& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    }

    void Run() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            if (jobs.empty()) {
                wake.wait(lock);
                continue;
            }
            auto first = std::min_element(jobs.begin(), jobs.end(), Earlier);
            if (Clock::now() < first->due) {
                wake.wait_until(lock, first->due);
                continue;
            }
            std::function<void()> run = std::move(first->run);
            jobs.erase(first);
            lock.unlock();
            run();
            lock.lock();
        }
    }

    bool Roll(double chance) {
        std::uniform_real_distribution<double> d(0.0, 1.0);
        return d(dice) < chance;
    }
};

Network& Net() {
    static Network net;
    return net;
}

}  // namespace

void AdNetwork::Configure(const NetworkConfig& config) {
    std::lock_guard lock(Net().mutex);
    Net().config = config;
}

NetworkConfig AdNetwork::Config() {
    std::lock_guard lock(Net().mutex);
    return Net().config;
}

void AdNetwork::Seed(uint32_t seed) {
    std::lock_guard lock(Net().mutex);
    Net().dice.seed(seed);
}

void AdNetwork::ScriptLoads(std::vector<LoadOutcome> outcomes) {
    std::lock_guard lock(Net().mutex);
    Net().loadScript.assign(outcomes.begin(), outcomes.end());
}

void AdNetwork::ScriptShows(std::vector<ShowOutcome> outcomes) {
    std::lock_guard lock(Net().mutex);
    Net().showScript.assign(outcomes.begin(), outcomes.end());
}

LoadOutcome AdNetwork::NextLoadOutcome() {
    Network& n = Net();
    std::lock_guard lock(n.mutex);
    if (!n.loadScript.empty()) {
        LoadOutcome o = n.loadScript.front();
        n.loadScript.pop_front();
        return o;
    }
    return n.Roll(n.config.fillRate) ? LoadOutcome::Fill : LoadOutcome::NoFill;
}

ShowOutcome AdNetwork::NextShowOutcome() {
    Network& n = Net();
    std::lock_guard lock(n.mutex);
    if (!n.showScript.empty()) {
        ShowOutcome o = n.showScript.front();
        n.showScript.pop_front();
        return o;
    }
    return n.Roll(n.config.openFailRate) ? ShowOutcome::FailToOpen : ShowOutcome::Normal;
}

void AdNetwork::Schedule(double delaySeconds, std::function<void()> job) {
    Network& n = Net();
    {
        std::lock_guard lock(n.mutex);
        auto delay = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(std::max(0.0, delaySeconds)));
        n.jobs.push_back({Clock::now() + delay, n.nextOrder++, std::move(job)});
        n.StartLocked();
    }
    n.wake.notify_all();
}

void AdNetwork::Deliver(std::function<void()> callback) {
    if (RaiseAdEventsOnMainThread())
        MainThread::Post(std::move(callback));
    else
        callback();
}

void AdNetwork::SetRaiseAdEventsOnMainThread(bool on) {
    std::lock_guard lock(Net().mutex);
    Net().onMainThread = on;
}

bool AdNetwork::RaiseAdEventsOnMainThread() {
    std::lock_guard lock(Net().mutex);
    return Net().onMainThread;
}

size_t AdNetwork::PendingJobs() {
    std::lock_guard lock(Net().mutex);
    return Net().jobs.size();
}

void AdNetwork::Reset() {
    Network& n = Net();
    n.Stop();
    std::lock_guard lock(n.mutex);
    n.config = NetworkConfig{};
    n.dice.seed(20240611u);
    n.loadScript.clear();
    n.showScript.clear();
    n.onMainThread = false;
}

}  // namespace hearth::ads
