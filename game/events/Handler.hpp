#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <utility>

namespace Hearthline::Events {

// A callback that knows who it is: the target object and the function it
// calls. Two handlers built from the same target and function compare equal,
// which is what lets a subscriber take back exactly what it registered.
// The handler does not keep its target alive; subscribers unsubscribe before
// they go away.
template <class Arg>
class Handler {
public:
    Handler() = default;

    template <class C>
    Handler(C* target, void (C::*fn)(Arg))
        : target_(target),
          key_(KeyOf(fn)),
          call_([target, fn](Arg a) { (target->*fn)(std::forward<Arg>(a)); }) {}

    Handler(void (*fn)(Arg))  // NOLINT: implicit, so a free function passes as a handler
        : key_(fn ? KeyOf(fn) : std::string()), call_(fn ? std::function<void(Arg)>(fn) : nullptr) {}

    void operator()(Arg a) const {
        if (call_) call_(std::forward<Arg>(a));
    }
    explicit operator bool() const { return static_cast<bool>(call_); }
    bool operator==(const Handler& other) const { return target_ == other.target_ && key_ == other.key_; }

    const void* target() const { return target_; }

private:
    // Member-function pointers have no ordering or hash, but their bytes are
    // stable for one function, so equality goes through them.
    template <class F>
    static std::string KeyOf(F fn) {
        std::string key(sizeof(fn), '\0');
        std::memcpy(key.data(), &fn, sizeof(fn));
        return key;
    }

    const void* target_ = nullptr;
    std::string key_;
    std::function<void(Arg)> call_;
};

}  // namespace Hearthline::Events
