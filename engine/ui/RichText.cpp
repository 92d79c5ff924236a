/*
 * Turns marked-up text into styled runs and lays those out in lines. ParseRichText cuts the markup
 * into tokens, pairs the tags, then walks the tokens with the current colour and bold depth.
 * LayoutText splits the runs into words, spaces and newlines and feeds them to a LineBuilder,
 * which wraps, trims and aligns each line. Positions are relative to the block's top left with y
 * down, and widths come from MeasureText throughout.
 */
#include "engine/ui/RichText.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <optional>

namespace hearth::ui {
namespace {

enum class TagKind { Bold, Color };

// A tag keeps its written form in raw, because one that stays unmatched is shown as text. color
// has meaning only for an opening colour tag.
struct Token {
    enum class Type { Text, Open, Close } type = Type::Text;
    std::string raw;  // the text, or the tag as written
    TagKind kind = TagKind::Bold;
    glm::vec4 color{1.0f};
    bool matched = false;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Takes what stands between the angle brackets and returns nothing when it is not a known tag. Tag
// names are case-sensitive, while colour names are not, since ParseColor lowers them.
std::optional<Token> ParseTag(std::string_view body) {
    Token t;
    t.raw = fmt::format("<{}>", body);
    if (body == "b" || body == "/b" || body == "/color") {
        t.type = body == "b" ? Token::Type::Open : Token::Type::Close;
        t.kind = body == "/color" ? TagKind::Color : TagKind::Bold;
        return t;
    }
    if (!body.starts_with("color=")) return std::nullopt;
    std::string_view value = body.substr(6);
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!ParseColor(value, t.color)) return std::nullopt;
    t.type = Token::Type::Open;
    t.kind = TagKind::Color;
    return t;
}

std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> tokens;
    auto addText = [&](std::string_view text) {
        if (text.empty()) return;
        // Adjacent text is joined into one token, so a literal "<" does not split the text around
        // it.
        if (tokens.empty() || tokens.back().type != Token::Type::Text) tokens.push_back({});
        tokens.back().raw += text;
    };
    size_t i = 0;
    while (i < s.size()) {
        size_t open = s.find('<', i);
        if (open == std::string_view::npos) {
            addText(s.substr(i));
            break;
        }
        addText(s.substr(i, open - i));
        size_t close = s.find('>', open + 1);
        size_t nextOpen = s.find('<', open + 1);
        std::optional<Token> tag;
        // A ">" counts only if no other "<" comes before it. In "a < b <b>x</b>" the first "<" is
        // therefore plain text and "<b>" is still recognised.
        if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen))
            tag = ParseTag(s.substr(open + 1, close - open - 1));
        if (tag) {
            tokens.push_back(std::move(*tag));
            i = close + 1;
        } else {
            // Only the bracket itself is consumed, so scanning resumes right behind it and can
            // find a tag there.
            addText("<");
            i = open + 1;
        }
    }
    return tokens;
}

// A closing tag closes the latest open tag of its kind; what is left over on
// either side is shown literally.
void MatchTags(std::vector<Token>& tokens) {
    // One stack per TagKind, indexed by its value, so a new kind needs a larger array. Separate
    // stacks let tags of different kinds cross: in "<b><color=red>x</b></color>" all four match.
    std::vector<size_t> open[2];
    for (size_t i = 0; i < tokens.size(); ++i) {
        auto& t = tokens[i];
        if (t.type == Token::Type::Text) continue;
        auto& stack = open[static_cast<int>(t.kind)];
        if (t.type == Token::Type::Open) {
            stack.push_back(i);
        } else if (!stack.empty()) {
            tokens[stack.back()].matched = true;
            t.matched = true;
            stack.pop_back();
        }
    }
}

struct NamedColor {
    const char* name;
    glm::vec4 color;
};
// Names must be lower case here, because ParseColor lowers its input before comparing.
const NamedColor kNamedColors[] = {
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"navy", {0, 0, 0.5f, 1}},
    {"teal", {0, 0.5f, 0.5f, 1}},
    {"maroon", {0.5f, 0, 0, 1}},
    {"olive", {0.5f, 0.5f, 0, 1}},
    {"silver", {0.75f, 0.75f, 0.75f, 1}},
};

// Bytes in a UTF-8 sequence, judged by its lead byte: 0xC3 gives 2. A stray continuation or
// invalid byte counts as 1, so loops stepping by this result keep advancing.
size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// Pieces of text that layout moves as a whole.
struct Atom {
    enum class Type { Word, Space, Newline } type;
    std::string text;
    // Index into the runs being laid out, from which the atom takes its colour and weight.
    size_t run;
    float width = 0;
};

// An atom never crosses a run, so a word that changes style midway, such as "he<b>llo</b>",
// becomes two Word atoms side by side; LayoutText joins them again for wrapping. A stretch of
// blanks is one atom, but each newline is its own. Newlines keep width 0.
std::vector<Atom> SplitAtoms(const std::vector<TextRun>& runs, float fontSize) {
    std::vector<Atom> atoms;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        size_t i = 0;
        while (i < s.size()) {
            Atom::Type type = s[i] == '\n'                    ? Atom::Type::Newline
                              : (s[i] == ' ' || s[i] == '\t') ? Atom::Type::Space
                                                              : Atom::Type::Word;
            size_t j = i + 1;
            if (type == Atom::Type::Space)
                while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
            if (type == Atom::Type::Word)
                while (j < s.size() && s[j] != '\n' && s[j] != ' ' && s[j] != '\t') ++j;
            Atom a{type, s.substr(i, j - i), r};
            if (type != Atom::Type::Newline) a.width = MeasureText(a.text, fontSize, runs[r].bold);
            atoms.push_back(std::move(a));
            i = j;
        }
    }
    return atoms;
}

// Collects one line at a time in line, with x as the pen position, and moves it to out when the
// line ends. It holds references to the runs and the style, so both must outlive it.
struct LineBuilder {
    const std::vector<TextRun>& runs;
    const TextStyle& style;
    TextLayout out;
    std::vector<PlacedRun> line;
    float x = 0;
    bool afterWrap = false;

    void Place(const std::string& text, size_t run, float width, bool isSpace) {
        // A blank that would begin a wrapped line is dropped; one at the start of the text or
        // after a written newline stays as indentation.
        if (isSpace && line.empty() && afterWrap) return;
        const TextRun& r = runs[run];
        // Text in the same style extends the previous run, which keeps the number of placed runs
        // low; its width becomes the sum of the parts.
        if (!line.empty() && line.back().color == r.color && line.back().bold == r.bold) {
            line.back().text += text;
            line.back().width += width;
        } else {
            line.push_back({text, r.color, r.bold, {x, 0}, width});
        }
        x += width;
    }

    void EndLine(bool wrapped) {
        // Trailing spaces neither count for alignment nor show.
        while (!line.empty()) {
            auto& last = line.back();
            size_t keep = last.text.find_last_not_of(" \t");
            // A run of blanks only is removed and the one before it is examined next, since
            // trailing blanks can span several styles. A line left empty still counts in
            // lineCount.
            if (keep == std::string::npos) {
                line.pop_back();
                continue;
            }
            if (keep + 1 < last.text.size()) {
                last.text.resize(keep + 1);
                last.width = MeasureText(last.text, style.fontSize, last.bold);
            }
            break;
        }
        float width = line.empty() ? 0 : line.back().offset.x + line.back().width;
        float factor = style.align == HorizontalAlign::Center  ? 0.5f
                       : style.align == HorizontalAlign::Right ? 1
                                                               : 0;
        // In a box of 200, a line of 120 moves by 40 when centred and by 80 when right-aligned. A
        // line wider than the box gives a negative shift: 140 centred in 100 starts at -20.
        float shift = (style.boxWidth - width) * factor;
        // lineCount is still the number of earlier lines here, so the first line gets y 0.
        float y = static_cast<float>(out.lineCount) * LineHeight(style.fontSize, style.lineSpacing);
        for (auto& p : line) {
            p.offset += glm::vec2(shift, y);
            out.runs.push_back(std::move(p));
        }
        out.size.x = std::max(out.size.x, width);
        ++out.lineCount;
        line.clear();
        x = 0;
        afterWrap = wrapped;
    }

    // The small tolerance keeps a word that fits exactly from wrapping through rounding in the
    // summed widths.
    bool Overflows(float width) const { return style.wrap && x + width > style.boxWidth + 1e-3f; }

    // Takes all atoms of one word so that a style change inside it is no place to break. If the
    // word does not fit behind what is on the line, it moves to a new one, and the fit is tested
    // again because x is then 0.
    void PlaceWord(const std::vector<const Atom*>& word) {
        float total = 0;
        for (auto* a : word) total += a->width;
        if (Overflows(total) && !line.empty()) EndLine(true);
        if (!Overflows(total)) {
            for (auto* a : word) Place(a->text, a->run, a->width, false);
            return;
        }
        // Wider than the whole box: break between characters.
        for (auto* a : word) {
            for (size_t i = 0; i < a->text.size();) {
                size_t n =
                    std::min(CodePointLength(static_cast<unsigned char>(a->text[i])), a->text.size() - i);
                std::string ch = a->text.substr(i, n);
                float w = MeasureText(ch, style.fontSize, runs[a->run].bold);
                // A character is placed on an empty line even if it is too wide, so a box narrower
                // than one character gets one per line instead of endless empty lines.
                if (Overflows(w) && !line.empty() && x > 0) EndLine(true);
                Place(ch, a->run, w, false);
                i += n;
            }
        }
    }
};

}  // namespace

// Writes out only on success; on failure the caller's colour is untouched.
bool ParseColor(std::string_view value, glm::vec4& out) {
    if (value.empty()) return false;
    if (value.front() != '#') {
        std::string name = Lower(value);
        for (const auto& c : kNamedColors) {
            if (name != c.name) continue;
            out = c.color;
            return true;
        }
        return false;
    }
    std::string_view hex = value.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    for (char c : hex)
        if (HexDigit(c) < 0) return false;
    bool shortForm = hex.size() <= 4;
    size_t channels = shortForm ? hex.size() : hex.size() / 2;
    // Alpha starts at 1 and stays so for the forms with three channels.
    glm::vec4 c{1.0f};
    for (size_t i = 0; i < channels; ++i) {
        // Multiplying by 17 doubles the digit, as f to ff: "#f80" gives 255, 136 and 0.
        int v = shortForm ? HexDigit(hex[i]) * 17 : HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]);
        c[static_cast<int>(i)] = static_cast<float>(v) / 255.0f;
    }
    out = c;
    return true;
}

std::vector<TextRun> ParseRichText(std::string_view markup, glm::vec4 baseColor, bool baseBold) {
    std::vector<Token> tokens = Tokenize(markup);
    MatchTags(tokens);
    std::vector<TextRun> runs;
    // The base colour lies at the bottom and is never popped, because only matched closing tags
    // pop and each has pushed its colour before.
    std::vector<glm::vec4> colors{baseColor};
    // A depth rather than a flag, so that closing an inner bold tag leaves the outer one in force.
    int boldDepth = 0;
    auto emit = [&](const std::string& text) {
        TextRun style{{}, colors.back(), baseBold || boldDepth > 0};
        if (!runs.empty() && runs.back().color == style.color && runs.back().bold == style.bold)
            runs.back().text += text;
        else
            runs.push_back({text, style.color, style.bold});
    };
    for (const auto& t : tokens) {
        // Unmatched tags are emitted as written, in the style current at that point.
        if (t.type == Token::Type::Text || !t.matched) {
            emit(t.raw);
            continue;
        }
        bool opening = t.type == Token::Type::Open;
        if (t.kind == TagKind::Bold) {
            boldDepth += opening ? 1 : -1;
        } else if (opening) {
            colors.push_back(t.color);
        } else {
            colors.pop_back();
        }
    }
    return runs;
}

std::string VisibleText(std::string_view markup) {
    std::string out;
    for (const auto& r : ParseRichText(markup, glm::vec4(1.0f), false)) out += r.text;
    return out;
}

float LineHeight(float fontSize, float lineSpacing) {
    return fontSize * lineSpacing;
}

// Counts code points, not bytes, with a fixed fraction of the font size for each. "a b" at size 10
// is (0.58 + 0.32 + 0.58) * 10 = 14.8. Bold widens everything but spaces.
float EstimateTextWidth(std::string_view text, float fontSize, bool bold) {
    float em = 0;
    for (size_t i = 0; i < text.size(); i += CodePointLength(static_cast<unsigned char>(text[i])))
        em += text[i] == ' ' ? 0.32f : (bold ? 0.66f : 0.58f);
    return em * fontSize;
}

TextLayout LayoutText(const std::vector<TextRun>& runs, const TextStyle& style) {
    LineBuilder b{runs, style, {}, {}};
    std::vector<Atom> atoms = SplitAtoms(runs, style.fontSize);
    // Text without atoms gives an empty layout with no lines and zero size.
    if (atoms.empty()) return {};
    // Word atoms wait here until a blank, a newline or the end completes the word. The pointers
    // stay valid because atoms no longer changes.
    std::vector<const Atom*> word;
    auto flushWord = [&] {
        if (!word.empty()) b.PlaceWord(word);
        word.clear();
    };
    for (const auto& a : atoms) {
        if (a.type == Atom::Type::Word) {
            word.push_back(&a);
            continue;
        }
        flushWord();
        if (a.type == Atom::Type::Newline)
            b.EndLine(false);
        else
            b.Place(a.text, a.run, a.width, true);
    }
    flushWord();
    // The last line has no newline to end it. Text that ends in a newline therefore gains an empty
    // last line: "a\n" counts two.
    b.EndLine(false);
    b.out.size.y = static_cast<float>(b.out.lineCount) * LineHeight(style.fontSize, style.lineSpacing);
    return std::move(b.out);
}

TextLayout LayoutText(const Text& text, float boxWidth) {
    std::vector<TextRun> runs = text.richText ? ParseRichText(text.text, text.color, text.bold)
                                              : std::vector<TextRun>{{text.text, text.color, text.bold}};
    // Without markup, empty text still makes one run; clearing it gives the same empty list as the
    // markup path.
    if (runs.size() == 1 && runs[0].text.empty()) runs.clear();
    return LayoutText(runs, {text.fontSize, text.lineSpacing, text.wrap, boxWidth, text.horizontalAlign});
}

}  // namespace hearth::ui
