#pragma once
// Helpers for focus-order tests over real screens.
#include <set>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiFocus.hpp"

// Every widget Tab stops at, going once round from no focus; leaves none focused.
inline std::set<std::string> ReachedByTab() {
    std::set<std::string> reached;
    hearth::ui::Focus::Clear();
    for (int i = 0; i < 60; ++i) {
        hearth::ui::Focus::Next();
        hearth::ui::Selectable* at = hearth::ui::Focus::Current();
        if (!at || !reached.insert(at->sceneObject()->name).second) break;
    }
    hearth::ui::Focus::Clear();
    return reached;
}

// A pad button pressed in the input phase, as the window feeds it; then two
// more frames for what it opened or closed to settle.
inline void PressPad(hearth::PadButton b) {
    const int hook = hearth::Engine::AddHook(hearth::Engine::Phase::Input, [b] { hearth::Input::TapPad(b); });
    hearth::Engine::RunFrames(1);
    hearth::Engine::RemoveHook(hook);
    hearth::Engine::RunFrames(2);
}

// A key pressed in the input phase, as the window feeds it; then two more frames.
inline void PressKey(hearth::KeyCode k) {
    const int hook = hearth::Engine::AddHook(hearth::Engine::Phase::Input, [k] { hearth::Input::Tap(k); });
    hearth::Engine::RunFrames(1);
    hearth::Engine::RemoveHook(hook);
    hearth::Engine::RunFrames(2);
}
