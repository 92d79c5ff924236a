#pragma once
#include <string>

namespace hearth {

// Base of every engine object: a run-local unique id that handles and JSON
// references use. Ids are never reused within a run, so an id alone tells a
// live object from a destroyed one.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }

    int GetInstanceID() const { return instanceId_; }
    static Object* FindByInstanceID(int id);

private:
    int instanceId_;
};

// A checked reference to an object that may be destroyed while it is held
// (async routines, pooled objects kept across visits, callbacks from elsewhere).
// The id says whether the object still lives (ids are never reused, so the
// registry holding this very object under it means it does); the pointer
// kept beside it saves a cast on every use.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* p) : id_(p ? p->GetInstanceID() : 0), ptr_(p) {}  // NOLINT: implicit by design

    T* Get() const {
        return id_ && Object::FindByInstanceID(id_) == static_cast<const Object*>(ptr_) ? ptr_ : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    int id() const { return id_; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }

private:
    int id_ = 0;
    T* ptr_ = nullptr;
};

}  // namespace hearth
