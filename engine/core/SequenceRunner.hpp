#pragma once
#include <vector>

#include "engine/core/Sequence.hpp"

namespace hearth {

class Component;

// Holds the running sequences of a scene (or of the engine, for tasks) and
// resumes them in the sequence and end-of-frame phases.
class SequenceRunner {
public:
    static SequenceRunner& Persistent();

    // Runs seq at once up to its first wait; returns an id for StopSequence (0 if it already ended).
    int Start(Component* owner, Sequence seq, TaskRef state = nullptr);
    void Stop(int id);
    void StopAll(const Component* owner);
    void Tick(bool endOfFramePhase);
    void Clear();
    size_t RunningCount() const;
    bool IsRunning(int id) const;

private:
    struct Entry {
        int id;
        Component* owner;
        Sequence seq;
        TaskRef state;
        bool stopped = false;
    };
    void Finish(Entry& e);
    std::vector<Entry> entries_;
    int nextId_ = 1;
    int ticking_ = 0;
};

}  // namespace hearth
