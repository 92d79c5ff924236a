#pragma once
// Automation scripts as text: one command a line, words separated by blanks.
// "Double quotes" keep blanks inside a word (\" and \\ escape), and # starts a
// comment anywhere outside quotes. Blank and comment-only lines are skipped.
#include <string>
#include <string_view>
#include <vector>

namespace hearth::automation {

// The largest script file loaded; far above any real script.
inline constexpr unsigned long long kMaxScriptBytes = 1024 * 1024;

struct ScriptLine {
    int number = 0;    // 1-based line in the file
    std::string text;  // the command as written, comment and outer blanks removed
    std::string command;
    std::vector<std::string> args;
};

struct Script {
    std::string fileName;
    std::vector<ScriptLine> lines;
};

// False on an unterminated quote, with a Describe()d message in error.
bool ParseScript(std::string_view source, std::string fileName, Script& out, std::string& error);

// "file:line: text: why", the form every script error takes.
std::string Describe(const std::string& fileName, const ScriptLine& line, std::string_view why);

// Strict number forms for arguments: the whole word must be the number.
bool ParseNumber(std::string_view word, double& out);
bool ParseCount(std::string_view word, long long& out);

}  // namespace hearth::automation
