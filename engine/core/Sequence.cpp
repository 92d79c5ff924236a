/*
 * Runs coroutines by polling. An awaiter records what it waits for in the promise of the suspended
 * coroutine, and Poll tests that record in each phase and resumes the coroutine once it is met. A
 * nested sequence's frame is owned by its parent's wait record, so polling descends to the
 * innermost wait and destroying the outer frame frees the whole chain.
 */
#include "engine/core/Sequence.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SequenceRunner.hpp"
#include "engine/core/Time.hpp"

namespace hearth {

// Rethrowing is the way to reach the message. Returning normally lets the coroutine go on to its
// final suspend, so done() becomes true and the owner can destroy the frame.
void Sequence::promise_type::unhandled_exception() {
    // Game flow never throws; an escaped exception ends this sequence only.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("sequence ended by exception: {}", e.what());
    } catch (...) {
        Log::Error("sequence ended by an unknown exception");
    }
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (h_) h_.destroy();
}

void Sequence::Begin() {
    if (h_ && !h_.done()) h_.resume();
}

Sequence::ChildFrame& Sequence::ChildFrame::operator=(ChildFrame&& o) noexcept {
    if (this != &o) {
        if (h) h.destroy();
        h = std::exchange(o.h, {});
    }
    return *this;
}

Sequence::ChildFrame::~ChildFrame() {
    if (h) h.destroy();
}

namespace {
// Resumes h if its wait is over; true when h has finished.
bool Step(Sequence::Handle h, bool endOfFramePhase) {
    auto& w = h.promise().wait;
    if (!WaitReady(w, endOfFramePhase)) return false;
    // Cleared before resuming, since the resumed body writes its next wait into this same slot.
    w = Sequence::Wait{};  // frees a finished grandchild
    h.resume();
    return h.done();
}
}  // namespace

bool WaitReady(Sequence::Wait& w, bool endOfFramePhase) {
    switch (w.kind) {
        case WaitKind::None: return !endOfFramePhase;
        case WaitKind::EndOfFrame: return endOfFramePhase;
        case WaitKind::Scaled:
            // A timed wait needs a later frame than the one it began in: a zero wait begun in
            // frame 10 ends in frame 11 at the earliest, and not while timeScale is 0.
            if (endOfFramePhase || Time::frameCount <= w.frame) return false;
            if (w.zeroLength) return Time::timeScale > 0;
            // The small margin absorbs rounding in the summed time, so 0.9999999995 already meets
            // a target of 1.
            return Time::time + 1e-9 >= w.target;
        case WaitKind::Realtime:
            return !endOfFramePhase && Time::frameCount > w.frame && Time::unscaledTime + 1e-9 >= w.target;
        case WaitKind::NextFrame: return !endOfFramePhase && Time::frameCount > w.frame;
        case WaitKind::Until: return !endOfFramePhase && (!w.until || w.until());
        case WaitKind::Child:
            // Step is true only when the child has finished, so the parent resumes in the same
            // poll, without losing a frame.
            return !w.child.h || w.child.h.done() || Step(w.child.h, endOfFramePhase);
    }
    return false;
}

// True also when the wait is not over yet; false means the sequence has ended.
bool Sequence::Poll(bool endOfFramePhase) {
    if (done()) return false;
    return !Step(h_, endOfFramePhase);
}

// The child runs at once up to its first wait. If it ends without waiting, returning false
// continues the parent immediately, and the frame stays with this Sequence to be freed.
bool Sequence::await_suspend(Handle parent) {
    h_.resume();
    if (h_.done()) return false;
    auto& w = parent.promise().wait;
    w = Wait{};
    w.kind = WaitKind::Child;
    w.child = ChildFrame(std::exchange(h_, {}));  // the parent's wait now owns the child frame
    return true;
}

void WaitForSeconds::await_suspend(Sequence::Handle h) const {
    auto& w = h.promise().wait;
    w = Sequence::Wait{};
    w.kind = WaitKind::Scaled;
    w.frame = Time::frameCount;
    w.target = Time::time + seconds;
    w.zeroLength = seconds <= 0;
}

void WaitForSecondsRealtime::await_suspend(Sequence::Handle h) const {
    auto& w = h.promise().wait;
    w = Sequence::Wait{};
    w.kind = WaitKind::Realtime;
    w.frame = Time::frameCount;
    w.target = Time::unscaledTime + seconds;
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    auto& w = h.promise().wait;
    w = Sequence::Wait{};
    w.kind = WaitKind::NextFrame;
    w.frame = Time::frameCount;
}

void EndOfFrame::await_suspend(Sequence::Handle h) const {
    auto& w = h.promise().wait;
    w = Sequence::Wait{};
    // No frame number is stored, so the next end-of-frame phase ends the wait, even within the
    // current frame.
    w.kind = WaitKind::EndOfFrame;
}

void WaitUntil::await_suspend(Sequence::Handle h) const {
    auto& w = h.promise().wait;
    w = Sequence::Wait{};
    w.kind = WaitKind::Until;
    w.until = pred;
}

TaskRef StartTask(Sequence seq) {
    auto state = std::make_shared<TaskState>();
    // The runner shares the state and sets isDone when the task ends or is stopped. The null owner
    // keeps it out of StopAll calls made for a component.
    SequenceRunner::Persistent().Start(nullptr, std::move(seq), state);
    return state;
}

WaitUntil operator co_await(const TaskRef& task) {
    return WaitUntil([task] { return !task || task->isDone; });
}

}  // namespace hearth
