/*
 * Turns script text into numbered command lines and parses the numbers used as arguments.
 * ParseScript cuts the source at newlines, lets SplitWords break up each line, and stops at the
 * first open quote with a message built by Describe. Whether a command exists or its arguments
 * make sense is not examined here.
 */
#include "engine/automation/Script.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace hearth::automation {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Splits one line into words; returns false on an open quote. `end` is where
// the command text ends (a comment or the line's end).
bool SplitWords(std::string_view line, std::vector<std::string>& words, size_t& end) {
    size_t i = 0;
    end = line.size();
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        // Tested only where a word would begin, so a#b stays one word.
        if (line[i] == '#') {
            end = i;
            return true;
        }
        std::string word;
        bool quoted = false;
        while (i < line.size() && (quoted || !IsBlank(line[i]))) {
            char c = line[i++];
            if (c == '"') {
                // Quotes toggle inside a word instead of delimiting it: a"b c"d gives the single
                // word ab cd, and "" gives an empty word.
                quoted = !quoted;
            } else if (quoted && c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                word += line[i++];
            } else {
                word += c;
            }
        }
        if (quoted) return false;
        words.push_back(std::move(word));
    }
    return true;
}

}  // namespace

bool ParseScript(std::string_view source, std::string fileName, Script& out, std::string& error) {
    out.fileName = std::move(fileName);
    out.lines.clear();
    if (source.starts_with("\xEF\xBB\xBF")) source.remove_prefix(3);  // editors may save a byte-order mark
    int number = 0;
    // The number == 0 test gives an empty source one pass. Text ending in a newline does not
    // produce an extra line.
    while (!source.empty() || number == 0) {
        ++number;
        size_t nl = source.find('\n');
        std::string_view raw = source.substr(0, nl);
        source = nl == std::string_view::npos ? std::string_view{} : source.substr(nl + 1);

        ScriptLine line;
        line.number = number;
        std::vector<std::string> words;
        size_t end = 0;
        bool closed = SplitWords(raw, words, end);
        // On an open quote, end is still the full line length, so the error shows the whole line.
        line.text = std::string(Trim(raw.substr(0, end)));
        if (!closed) {
            error = Describe(out.fileName, line, "unterminated quote");
            return false;
        }
        // Skipped lines have already been counted, so later numbers still match the file.
        if (words.empty()) continue;
        line.command = std::move(words.front());
        line.args.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
        out.lines.push_back(std::move(line));
    }
    return true;
}

std::string Describe(const std::string& fileName, const ScriptLine& line, std::string_view why) {
    return fmt::format("{}:{}: {}: {}", fileName, line.number, line.text, why);
}

bool ParseNumber(std::string_view word, double& out) {
    // from_chars does not accept a leading plus sign, so one is removed first.
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    double v = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    // from_chars also reads inf and nan, hence the isfinite test. On failure out keeps its old
    // value.
    if (ec != std::errc{} || ptr != word.data() + word.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseCount(std::string_view word, long long& out) {
    long long v = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    // Comparing ptr with the end rejects trailing characters, as in 12x.
    if (ec != std::errc{} || ptr != word.data() + word.size() || v < 0) return false;
    out = v;
    return true;
}

}  // namespace hearth::automation
