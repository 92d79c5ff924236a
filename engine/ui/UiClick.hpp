#pragma once
#include <string>
#include <vector>

namespace hearth {
class SceneObject;
}

namespace hearth::ui {

// Presses and releases the centre of the named button the way a player's tap
// would. Refuses, with the reason in why, when there is no such button or it
// is hidden, not interactable, off screen or under another raycast target.
bool Click(const std::string& name, std::string* why = nullptr);
// Sets the named slider's value under the same conditions (onValueChanged
// fires if the value changes).
bool SetSlider(const std::string& name, float value, std::string* why = nullptr);

// One UI object on show, for the automation dump.
struct WidgetInfo {
    std::string name;
    std::string path;  // object names from the scene root, joined by '/'
    bool hasText = false;
    std::string text;  // as authored, markup included
    bool isButton = false;
    bool interactable = false;
    bool isSlider = false;
    float value = 0;
};
// Every object active in the hierarchy of a canvas on show, in drawing order.
std::vector<WidgetInfo> ListWidgets();
// The first object of that name on a canvas on show, in drawing order.
SceneObject* FindWidget(const std::string& name);

}  // namespace hearth::ui
