#include "engine/core/SequenceRunner.hpp"

#include <algorithm>

namespace hearth {

SequenceRunner& SequenceRunner::Persistent() {
    static SequenceRunner runner;
    return runner;
}

int SequenceRunner::Start(Component* owner, Sequence seq, TaskRef state) {
    if (!seq.valid()) return 0;
    int id = nextId_++;
    // Register before running, so a sequence that stops itself in its first step finds itself.
    entries_.push_back({id, owner, Sequence{}, state});
    Sequence running = std::move(seq);
    running.Begin();
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return 0;
    if (it->stopped || running.done()) {
        Finish(*it);
        if (ticking_ == 0) entries_.erase(it);
        return running.done() ? 0 : id;
    }
    it->seq = std::move(running);
    return id;
}

void SequenceRunner::Finish(Entry& e) {
    e.stopped = true;
    if (e.state) e.state->isDone = true;
}

void SequenceRunner::Stop(int id) {
    for (auto& e : entries_)
        if (e.id == id) Finish(e);
}

void SequenceRunner::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) Finish(e);
}

void SequenceRunner::Tick(bool endOfFramePhase) {
    ++ticking_;
    // Sequences started during the tick run from the next phase on.
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        if (entries_[i].stopped || !entries_[i].seq.valid()) continue;
        // Resuming may start sequences and reallocate the vector, so move the frame out while it runs.
        Sequence s = std::move(entries_[i].seq);
        bool alive = s.Poll(endOfFramePhase);
        // Entries are only appended while ticking, so index i still names this entry.
        auto& e = entries_[i];
        if (!alive) Finish(e);
        if (!e.stopped) e.seq = std::move(s);
    }
    --ticking_;
    if (ticking_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

void SequenceRunner::Clear() {
    for (auto& e : entries_) Finish(e);
    if (ticking_ == 0) entries_.clear();
}

size_t SequenceRunner::RunningCount() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; });
}

bool SequenceRunner::IsRunning(int id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id && !e.stopped; });
}

}  // namespace hearth
