#pragma once
// Timed sequences: C++20 coroutines resumed by the frame loop.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace hearth {

enum class WaitKind { None, Scaled, Realtime, NextFrame, EndOfFrame, Until, Child };

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Owns a nested sequence's frame, so a parent that ends or is stopped
    // mid-wait takes its children with it.
    struct ChildFrame {
        Handle h;
        ChildFrame() = default;
        explicit ChildFrame(Handle c) : h(c) {}
        ChildFrame(ChildFrame&& o) noexcept : h(std::exchange(o.h, {})) {}
        ChildFrame& operator=(ChildFrame&& o) noexcept;
        ~ChildFrame();
    };

    struct Wait {
        WaitKind kind = WaitKind::None;
        double target = 0;
        bool zeroLength = false;
        uint64_t frame = 0;
        std::function<bool()> until;
        ChildFrame child;
    };

    struct promise_type {
        Wait wait;
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    bool valid() const { return bool(h_); }
    bool done() const { return !h_ || h_.done(); }

    // Runs until the first wait (or the end).
    void Begin();
    // True when the current wait is over for the given phase; resumes and
    // returns whether the sequence still runs.
    bool Poll(bool endOfFramePhase);

    // co_await on a sequence runs it as a nested step of the caller.
    bool await_ready() const noexcept { return done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

bool WaitReady(Sequence::Wait& w, bool endOfFramePhase);

struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct WaitForSeconds : WaitBase {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Sequence::Handle h) const;
};

struct WaitForSecondsRealtime : WaitBase {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Sequence::Handle h) const;
};

struct NextFrame : WaitBase {
    void await_suspend(Sequence::Handle h) const;
};

struct EndOfFrame : WaitBase {
    void await_suspend(Sequence::Handle h) const;
};

struct WaitUntil : WaitBase {
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    bool await_ready() const { return pred && pred(); }
    void await_suspend(Sequence::Handle h) const;
};

// An async routine that no component owns (it outlives scene objects, so it
// holds Handles and checks them after each wait). Awaiting a TaskState waits
// for it to finish.
struct TaskState {
    bool isDone = false;
};
using TaskRef = std::shared_ptr<TaskState>;

// Starts a task on the engine's persistent runner.
TaskRef StartTask(Sequence seq);
WaitUntil operator co_await(const TaskRef& task);

}  // namespace hearth
