#include "engine/core/Object.hpp"

#include <unordered_map>

namespace hearth {
namespace {
int g_nextId = 1;
std::unordered_map<int, Object*>& Registry() {
    static std::unordered_map<int, Object*> registry;
    return registry;
}
}  // namespace

Object::Object() : instanceId_(g_nextId++) { Registry()[instanceId_] = this; }
Object::Object(const Object&) : Object() {}
Object::~Object() { Registry().erase(instanceId_); }

Object* Object::FindByInstanceID(int id) {
    auto& r = Registry();
    auto it = r.find(id);
    return it == r.end() ? nullptr : it->second;
}

}  // namespace hearth
