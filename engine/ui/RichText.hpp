#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Text.hpp"

namespace hearth::ui {

// A stretch of text in one style.
struct TextRun {
    std::string text;
    glm::vec4 color{1.0f};
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

// Splits markup into styled runs. Tags that are malformed, unknown, never
// closed or closed without an opening stay in the text as written.
std::vector<TextRun> ParseRichText(std::string_view markup, glm::vec4 baseColor, bool baseBold);
// The text as shown, tags removed by the same rules.
std::string VisibleText(std::string_view markup);
// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name.
bool ParseColor(std::string_view value, glm::vec4& out);

struct PlacedRun {
    std::string text;
    glm::vec4 color{1.0f};
    bool bold = false;
    glm::vec2 offset{0.0f};  // from the block's top left, y down
    float width = 0;
};

struct TextLayout {
    std::vector<PlacedRun> runs;
    glm::vec2 size{0.0f};  // widest line, all lines' height
    int lineCount = 0;
};

struct TextStyle {
    float fontSize = 32.0f;
    float lineSpacing = 1.0f;
    bool wrap = true;
    float boxWidth = 0;  // alignment width, and the wrap width when wrapping
    HorizontalAlign align = HorizontalAlign::Left;
};

TextLayout LayoutText(const std::vector<TextRun>& runs, const TextStyle& style);
// A Text component's runs laid out for a rect of that width.
TextLayout LayoutText(const Text& text, float boxWidth);
float LineHeight(float fontSize, float lineSpacing);

// Width of one line of text: from the loaded fonts when ImGui has built
// them, else an estimate from the number of characters.
float MeasureText(std::string_view text, float fontSize, bool bold);
float EstimateTextWidth(std::string_view text, float fontSize, bool bold);

}  // namespace hearth::ui
