#pragma once

namespace hearth {

// What happens when a second instance of a published class wakes.
enum class SecondInstance {
    TakesOver,    // the newest is published
    StandsAside,  // the first stays published
};

// A class other code reaches through its static slot `Instance`. Call
// Publish() when the component wakes and Unpublish() when it is destroyed:
// the slot is cleared only while it still points at this instance, so a
// second instance going away never empties the first one's slot.
template <class T, SecondInstance Rule = SecondInstance::TakesOver>
class Published {
public:
    static inline T* Instance = nullptr;

    // The published instance, or nullptr.
    static T* Get() { return Instance; }

protected:
    // Returns whether this instance is now the published one.
    bool Publish() {
        T* self = static_cast<T*>(this);
        if (Rule == SecondInstance::StandsAside && Instance && Instance != self) return false;
        Instance = self;
        return true;
    }
    void Unpublish() {
        if (Instance == static_cast<T*>(this)) Instance = nullptr;
    }
};

}  // namespace hearth
