/*
 * Keeps key and pad state in arrays indexed by enum value: what is held, what changed this frame
 * and which taps are due for release. The setters record an edge only when the held state changes,
 * and BeginFrame wipes the edges, so input has to be fed between BeginFrame and the code that
 * reads it. MoveAxis merges keys, stick and virtualAxis into one direction. Names are matched in
 * lower case and turned into enum values by their position in a table.
 */
#include "engine/core/Input.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace hearth {
namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
std::array<bool, kKeys> g_down{}, g_pressed{}, g_released{}, g_tapRelease{};

size_t Idx(KeyCode k) { return static_cast<size_t>(k); }

constexpr size_t kPadButtons = static_cast<size_t>(PadButton::Count);
std::array<bool, kPadButtons> g_padDown{}, g_padPressed{}, g_padTapRelease{};
glm::vec2 g_padStick{0.0f};
constexpr const char* kPadNames[] = {"A", "B", "X", "Y", "Back", "Start", "LeftShoulder", "RightShoulder",
                                     "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
// Checks the count only; the names must also stand in the order of PadButton, because
// ParsePadButton casts the index to the enum.
static_assert(std::size(kPadNames) == kPadButtons);
size_t Idx(PadButton b) { return static_cast<size_t>(b); }

constexpr const char* kNames[] = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Space",
    "Return", "Escape", "Backspace", "Delete", "Tab", "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "LeftShift", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
// The order has to follow KeyCode too, since ParseKey and KeyName convert by position.
static_assert(std::size(kNames) == kKeys);

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool Input::GetKey(KeyCode k) { return g_down[Idx(k)]; }
bool Input::GetKeyDown(KeyCode k) { return g_pressed[Idx(k)]; }
bool Input::GetKeyUp(KeyCode k) { return g_released[Idx(k)]; }

void Input::SetKey(KeyCode k, bool down) {
    if (k == KeyCode::None || k == KeyCode::Count) return;
    size_t i = Idx(k);
    // A repeated down for a key already held makes no new edge, so keyboard auto-repeat does not
    // look like fresh presses.
    if (down && !g_down[i]) g_pressed[i] = true;
    if (!down && g_down[i]) g_released[i] = true;
    g_down[i] = down;
    // Only presses switch the device; letting a key go while using the pad changes nothing.
    if (down) lastDeviceWasPad = false;
}

void Input::Tap(KeyCode k) {
    SetKey(k, true);
    g_tapRelease[Idx(k)] = true;
}

bool Input::GetPadButton(PadButton b) { return b != PadButton::Count && g_padDown[Idx(b)]; }
bool Input::GetPadButtonDown(PadButton b) { return b != PadButton::Count && g_padPressed[Idx(b)]; }

void Input::SetPadButton(PadButton b, bool down) {
    if (b == PadButton::Count) return;
    const size_t i = Idx(b);
    if (down && !g_padDown[i]) g_padPressed[i] = true;
    g_padDown[i] = down;
    if (down) lastDeviceWasPad = true;
}

void Input::TapPad(PadButton b) {
    SetPadButton(b, true);
    if (b != PadButton::Count) g_padTapRelease[Idx(b)] = true;
}

void Input::SetPadStick(glm::vec2 raw) {
    raw = glm::clamp(raw, glm::vec2(-1.0f), glm::vec2(1.0f));
    const float len = glm::length(raw);
    // Leaving here also keeps a resting stick from claiming lastDeviceWasPad, and keeps a zero
    // length out of the division below.
    if (len <= kPadDeadZone) {
        g_padStick = {0, 0};
        return;
    }
    // Rescaled so the stick starts moving from 0 just past the dead zone.
    const float scaled = std::min(1.0f, (len - kPadDeadZone) / (1.0f - kPadDeadZone));
    // Keeps the direction and replaces the length: (0.625, 0) becomes (0.5, 0), while a corner at
    // (1, 1), about 1.41 long, is capped to length 1.
    g_padStick = raw / len * scaled;
    lastDeviceWasPad = true;
}

glm::vec2 Input::PadStick() { return g_padStick; }

PadButton Input::ParsePadButton(std::string_view name) {
    const std::string wanted = Lower(name);
    for (size_t i = 0; i < kPadButtons; ++i)
        if (Lower(kPadNames[i]) == wanted) return static_cast<PadButton>(i);
    return PadButton::Count;
}

void Input::BeginFrame() {
    g_padPressed.fill(false);
    for (size_t i = 0; i < kPadButtons; ++i)
        if (std::exchange(g_padTapRelease[i], false)) g_padDown[i] = false;
    g_pressed.fill(false);
    // Has to come before the loop, which sets release edges that must last through the new frame.
    g_released.fill(false);
    for (size_t i = 0; i < kKeys; ++i) {
        if (!g_tapRelease[i]) continue;
        g_tapRelease[i] = false;
        // If SetKey already let the tapped key go, its release edge was raised then and is not
        // raised again.
        if (g_down[i]) {
            g_down[i] = false;
            g_released[i] = true;
        }
    }
}

void Input::Reset() {
    g_down.fill(false);
    g_pressed.fill(false);
    g_released.fill(false);
    g_tapRelease.fill(false);
    virtualAxis = {0, 0};
    g_padDown.fill(false);
    g_padPressed.fill(false);
    g_padTapRelease.fill(false);
    g_padStick = {0, 0};
    lastDeviceWasPad = false;
    mousePosition = {0, 0};
    mouseDown = false;
}

glm::vec2 Input::MoveAxis() {
    glm::vec2 v = virtualAxis + g_padStick;
    // W and the up arrow together count once, and opposite directions cancel out.
    if (GetKey(KeyCode::W) || GetKey(KeyCode::UpArrow)) v.y += 1;
    if (GetKey(KeyCode::S) || GetKey(KeyCode::DownArrow)) v.y -= 1;
    if (GetKey(KeyCode::D) || GetKey(KeyCode::RightArrow)) v.x += 1;
    if (GetKey(KeyCode::A) || GetKey(KeyCode::LeftArrow)) v.x -= 1;
    float len = glm::length(v);
    // Only longer vectors are shortened: W with D gives (1, 1), scaled to about (0.71, 0.71),
    // while a half-tilted stick keeps its length.
    return len > 1 ? v / len : v;
}

KeyCode Input::ParseKey(std::string_view name) {
    std::string n = Lower(name);
    // Accepts the enum's spelling of the digits: "Alpha3" is cut down to "3", which is the name in
    // the table.
    if (n.size() == 6 && n.rfind("alpha", 0) == 0) n = n.substr(5);
    for (size_t i = 1; i < kKeys; ++i)
        if (Lower(kNames[i]) == n) return static_cast<KeyCode>(i);
    if (n == "enter") return KeyCode::Return;
    if (n == "esc") return KeyCode::Escape;
    if (n == "left") return KeyCode::LeftArrow;
    if (n == "right") return KeyCode::RightArrow;
    if (n == "up") return KeyCode::UpArrow;
    if (n == "down") return KeyCode::DownArrow;
    return KeyCode::None;
}

// KeyCode::Count lies one past the table and is clamped to the last name.
std::string Input::KeyName(KeyCode k) { return kNames[std::min(Idx(k), kKeys - 1)]; }

}  // namespace hearth
