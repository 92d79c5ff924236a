#pragma once
#include <unordered_set>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Scene.hpp"

namespace hearth {

// Components a scene system ticks, held by checked handles: destroyed ones drop
// out, and one whose object moved to another scene is handed to that scene.
template <class T>
class LiveList {
public:
    void Add(T* c) {
        if (ids_.insert(c->GetInstanceID()).second) items_.push_back(c);
    }

    // f(T*) for every live component of this scene; moved(T*) for those that left it.
    template <class F, class M>
    void ForEach(const Scene& owner, F f, M moved) {
        size_t n = items_.size();
        bool gone = false;
        for (size_t i = 0; i < n; ++i) {
            T* c = items_[i].Get();
            if (!c) {
                gone = true;
            } else if (c->scene() != &owner) {
                ids_.erase(c->GetInstanceID());
                items_[i] = Handle<T>();
                moved(c);
                gone = true;
            } else if (c->isActiveAndEnabled()) {
                f(c);
            }
        }
        // Swept only when one was seen gone (one that goes meanwhile is seen next time).
        if (gone) Sweep();
    }

private:
    void Sweep() {
        std::erase_if(items_, [this](const Handle<T>& h) {
            if (h) return false;
            ids_.erase(h.id());
            return true;
        });
    }

    std::vector<Handle<T>> items_;
    std::unordered_set<int> ids_;
};

}  // namespace hearth
