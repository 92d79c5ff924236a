#pragma once
#include <functional>
#include <vector>

namespace hearth {

// A callback list with listeners authored by the scene builder and listeners
// added at run time. Clearing removes only the run-time ones.
template <class... Args>
class EventListOf {
public:
    using Fn = std::function<void(Args...)>;

    void AddPersistentListener(Fn fn) { authored_.push_back({nextId_++, std::move(fn)}); }
    int AddListener(Fn fn) {
        runtime_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    void RemoveListener(int id) { std::erase_if(runtime_, [id](const Entry& e) { return e.id == id; }); }
    void RemoveAllListeners() { runtime_.clear(); }
    size_t ListenerCount() const { return authored_.size() + runtime_.size(); }
    size_t RuntimeListenerCount() const { return runtime_.size(); }

    // Works on a copy, so listeners may change the list while it is raised.
    void Invoke(Args... args) const {
        auto all = authored_;
        all.insert(all.end(), runtime_.begin(), runtime_.end());
        for (auto& e : all)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> authored_;
    std::vector<Entry> runtime_;
    int nextId_ = 1;
};

using EventList = EventListOf<>;

}  // namespace hearth
