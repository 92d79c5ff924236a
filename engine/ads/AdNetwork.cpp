#include "engine/ads/AdNetwork.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <random>
#include <thread>

#include "engine/core/Engine.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/Time.hpp"

namespace hearth::ads {
namespace {

// A request waiting for its time on the game's unscaled clock.
struct Job {
    double due;
    uint64_t order;  // keeps jobs due at the same time in the order they came
    std::function<void()> run;
};

struct Network {
    std::mutex mutex;
    std::condition_variable wake;  // the thread: work is ready, or stop
    std::condition_variable done;  // the game: the handed-over work is finished
    std::vector<Job> jobs;
    std::deque<std::function<void()>> ready;
    size_t inFlight = 0;  // handed over and not finished
    std::thread thread;
    bool stopping = false;
    uint64_t nextOrder = 0;
    int hook = 0;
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
        done.notify_all();
        if (thread.joinable()) thread.join();
        std::lock_guard lock(mutex);
        jobs.clear();
        ready.clear();
        inFlight = 0;
        stopping = false;
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !ready.empty(); });
            if (stopping) return;
            std::function<void()> run = std::move(ready.front());
            ready.pop_front();
            lock.unlock();
            run();
            lock.lock();
            if (--inFlight == 0) done.notify_all();
        }
    }

    // At the start of each frame: the jobs whose time has come go to the
    // thread, and the frame waits for them, so that their answers are queued
    // for the next frame however busy the machine is. Runs with the
    // fixed-step clock therefore repeat exactly.
    void Pump() {
        std::unique_lock lock(mutex);
        if (jobs.empty()) return;
        std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        const double now = Time::unscaledTime;
        size_t due = 0;
        while (due < jobs.size() && jobs[due].due <= now) ++due;
        if (due == 0) return;
        for (size_t i = 0; i < due; ++i) ready.push_back(std::move(jobs[i].run));
        jobs.erase(jobs.begin(), jobs.begin() + static_cast<std::ptrdiff_t>(due));
        inFlight += due;
        if (!thread.joinable()) thread = std::thread([this] { Run(); });
        wake.notify_all();
        done.wait(lock, [this] { return inFlight == 0 || stopping; });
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
    std::lock_guard lock(n.mutex);
    n.jobs.push_back({Time::unscaledTime + std::max(0.0, delaySeconds), n.nextOrder++, std::move(job)});
    if (n.hook == 0) n.hook = Engine::AddHook(Engine::Phase::FrameStart, [] { Net().Pump(); });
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
    return Net().jobs.size() + Net().inFlight;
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
