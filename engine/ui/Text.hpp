#pragma once
#include <string>

#include "engine/ui/Graphic.hpp"

namespace hearth::ui {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// A text label in the object's rect. With richText, <color=#rrggbbaa>,
// <color=#rrggbb>, <color=name> and <b> (nested, each with its closing tag)
// style runs of the text; a tag that is malformed or never closed shows as
// it is written. Text never shrinks to fit; lines past the rect still draw.
class Text : public Behaviour<Text, Graphic> {
public:
    Text();

    std::string text;
    float fontSize = 32.0f;  // canvas units
    bool bold = false;
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    // Break lines at spaces to fit the rect's width (long words break anywhere).
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f;

    void SetAlignment(HorizontalAlign h, VerticalAlign v) {
        horizontalAlign = h;
        verticalAlign = v;
    }
};

}  // namespace hearth::ui
