#pragma once
#include <functional>

namespace hearth {

// Other threads (audio callback, simulated ad network) hand work to the game
// thread here; the engine drains the queue at the start of each frame.
class MainThread {
public:
    static void Post(std::function<void()> fn);
    static void Drain();
    static size_t Pending();
};

}  // namespace hearth
