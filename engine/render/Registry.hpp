#pragma once
#include <algorithm>
#include <vector>

namespace hearth {

// The live instances of a render component, kept by the components
// themselves (OnEnable/OnDisable), so the renderer never walks the scene.
template <class T>
class Registry {
public:
    static const std::vector<T*>& All() { return List(); }
    static void Add(T* item) {
        auto& list = List();
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    static void Remove(T* item) { std::erase(List(), item); }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace hearth
