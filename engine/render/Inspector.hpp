#pragma once

namespace hearth {

// The development overlay: an ImGui window with the object tree of the
// persistent and the active scene, active flags, components and transforms.
// Needs an ImGui frame in progress.
class Inspector {
public:
    static void Draw();
    static inline bool visible = false;
};

}  // namespace hearth
