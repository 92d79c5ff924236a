/*
 * Follows rich text from markup to placed lines: ParseRichText turns tags into styled runs,
 * VisibleText gives the characters that stay on show, ParseColor reads the colour values, and
 * LayoutText breaks runs into positioned lines. Parsing is checked with tables that pair markup
 * with its expected result, and the layout tests feed parsed runs straight into LayoutText.
 * Expected widths come from EstimateTextWidth instead of fixed pixel numbers, so they move with
 * the estimate.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.hpp"

using namespace hearth::ui;

namespace {

const glm::vec4 kBase{0.2f, 0.2f, 0.2f, 1};
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};

}  // namespace

// Runs split only where the style changes. In "<b><b>x</b>y</b>z" the inner close still leaves one
// bold open, so x and y come back as the single run "xy".
TEST(RichTextTest, ParsesNestedColourAndBold) {
    struct Case {
        const char* markup;
        std::vector<TextRun> runs;
    } cases[] = {
        {"plain", {{"plain", kBase, false}}},
        {"Shop Status : <color=#ff0000ff><b>Closed</b></color>",
         {{"Shop Status : ", kBase, false}, {"Closed", kRed, true}}},
        {"a<b>b<color=#00ff00>c</color>d</b>e",
         {{"a", kBase, false},
          {"b", kBase, true},
          {"c", kGreen, true},
          {"d", kBase, true},
          {"e", kBase, false}}},
        {"<color=red>r<color=#00f>b</color>r</color>",
         {{"r", kRed, false}, {"b", kBlue, false}, {"r", kRed, false}}},
        {"<b><b>x</b>y</b>z", {{"xy", kBase, true}, {"z", kBase, false}}},
        {"<color=\"#00FF00FF\">quoted</color>", {{"quoted", kGreen, false}}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseRichText(c.markup, kBase, false), c.runs) << c.markup;
}

// A tag that cannot be matched or read stays in the text, and parsing goes on behind it: in
// "<<b>x</b>" the first "<" is literal while the <b> after it still works, giving "<x".
TEST(RichTextTest, MalformedTagsShowAsWritten) {
    struct Case {
        const char* markup;
        const char* shown;
    } cases[] = {
        {"<b>never closed", "<b>never closed"},
        {"closed</b> never opened", "closed</b> never opened"},
        {"<color=#zz0000>bad</color>", "<color=#zz0000>bad</color>"},
        {"<color=#ff0000f>seven digits</color>", "<color=#ff0000f>seven digits</color>"},
        {"<i>unknown</i>", "<i>unknown</i>"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"<<b>x</b>", "<x"},
        {"<b>a</b></b>", "a</b>"},
        {"<color=#ff0000>open colour", "<color=#ff0000>open colour"},
        {"trailing <", "trailing <"},
    };
    for (const auto& c : cases) EXPECT_EQ(VisibleText(c.markup), c.shown) << c.markup;

    auto runs = ParseRichText("<b>a</b></b>", kBase, false);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[1], (TextRun{"</b>", kBase, false})) << "a stray closing tag keeps the surrounding style";
}

TEST(RichTextTest, ColourValues) {
    glm::vec4 c;
    ASSERT_TRUE(ParseColor("#ff000080", c));
    // Hex 80 is 128, so alpha is 128/255, about 0.502, and not exactly one half.
    EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-6f);
    // Each digit of the short form is doubled, so #0f0 means #00ff00.
    ASSERT_TRUE(ParseColor("#0f0", c));
    EXPECT_EQ(c, kGreen);
    ASSERT_TRUE(ParseColor("Yellow", c));
    EXPECT_EQ(c, glm::vec4(1, 1, 0, 1));
    for (const char* bad : {"", "#", "#12345", "#gggggg", "chartreuse-ish"})
        EXPECT_FALSE(ParseColor(bad, c)) << bad;
}

TEST(RichTextTest, WrapsAtSpacesAndAligns) {
    // Headless, widths come from the estimate, so expectations use it too.
    const float size = 20;
    auto w = [&](const char* s, bool bold = false) { return EstimateTextWidth(s, size, bold); };
    // One unit wider than "hello world", so those two words fit on a line and the following "bold"
    // does not.
    float box = w("hello world") + 1;
    std::vector<TextRun> runs = ParseRichText("hello world <b>bold</b>words\nnext", kBase, false);

    TextLayout l = LayoutText(runs, {size, 1.0f, true, box, HorizontalAlign::Left});
    ASSERT_EQ(l.lineCount, 3);
    std::vector<std::pair<std::string, float>> seen;
    for (const auto& r : l.runs) seen.emplace_back(r.text, r.offset.y);
    std::vector<std::pair<std::string, float>> expected{
        {"hello world", 0}, {"bold", size}, {"words", size}, {"next", 2 * size}};
    EXPECT_EQ(seen, expected) << "a word joined across styles moves as one; no space leads the wrapped line";
    EXPECT_TRUE(l.runs[1].bold);
    // "words" starts exactly where the bold "bold" ends, because the markup has no space between
    // them.
    EXPECT_NEAR(l.runs[2].offset.x, w("bold", true), 1e-3f);
    EXPECT_NEAR(l.size.y, 3 * size, 1e-3f);

    TextLayout centred = LayoutText(runs, {size, 1.0f, true, box, HorizontalAlign::Center});
    // Run 3 is "next", alone on its line, so half of the leftover width lies to its left.
    EXPECT_NEAR(centred.runs[3].offset.x, (box - w("next")) / 2, 1e-3f);
    TextLayout right =
        LayoutText(ParseRichText("end   ", kBase, false), {size, 1, false, 300, HorizontalAlign::Right});
    EXPECT_NEAR(right.runs[0].offset.x, 300 - w("end"), 1e-3f) << "trailing spaces do not count";

    TextLayout unwrapped = LayoutText(runs, {size, 1.0f, false, box, HorizontalAlign::Left});
    EXPECT_EQ(unwrapped.lineCount, 2) << "only the newline breaks";
}

TEST(RichTextTest, WordsWiderThanTheBoxBreakBetweenCharacters) {
    const float size = 10;
    // Room for four letters and a little slack, so ten letters split 4 + 4 + 2 and run 2 is "ij".
    float box = EstimateTextWidth("abcd", size, false) + 0.5f;
    TextLayout l =
        LayoutText(ParseRichText("abcdefghij", kBase, false), {size, 1, true, box, HorizontalAlign::Left});
    ASSERT_EQ(l.lineCount, 3);
    EXPECT_EQ(l.runs[0].text, "abcd");
    EXPECT_EQ(l.runs[2].text, "ij");
    // No runs means zero lines, not one empty line.
    EXPECT_EQ(LayoutText(std::vector<TextRun>{}, {}).lineCount, 0);
}
