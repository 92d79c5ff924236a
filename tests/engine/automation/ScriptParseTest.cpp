/*
 * Checks how script text is split into numbered lines of words, and how a script is refused at
 * load time when a line has an unknown command or bad arguments. Case tables go through
 * ParseScript, ParseNumber, ParseCount and ScriptRunner::LoadText, and whole results are compared,
 * error texts included. No script is started here, so no scene or frame loop is set up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/Script.hpp"
#include "engine/automation/ScriptRunner.hpp"

using namespace hearth::automation;

namespace {

struct Expected {
    int number;
    std::string command;
    std::vector<std::string> args;
};

// A parse error is recorded without stopping the test, and whatever lines the script then holds
// are still returned for comparison.
std::vector<Expected> Parsed(std::string_view source) {
    Script script;
    std::string error;
    EXPECT_TRUE(ParseScript(source, "t.txt", script, error)) << error;
    std::vector<Expected> out;
    for (auto& l : script.lines) out.push_back({l.number, l.command, l.args});
    return out;
}

bool operator==(const Expected& a, const Expected& b) {
    return a.number == b.number && a.command == b.command && a.args == b.args;
}

// GoogleTest finds this by argument-dependent lookup for its failure messages; the brackets make
// empty arguments and inner spaces visible.
void PrintTo(const Expected& e, std::ostream* os) {
    *os << e.number << ":" << e.command;
    for (auto& a : e.args) *os << " [" << a << "]";
}

}  // namespace

TEST(ScriptParse, WordsCommentsQuotesAndLineNumbers) {
    // Numbers count source lines, blank and comment lines included, so the key line after two
    // empty ones is number 3. A # inside quotes is text, an empty pair of quotes is an empty
    // argument, and quotes within a word join it: ab"c d"e gives the single word abc de.
    struct Case {
        std::string source;
        std::vector<Expected> lines;
    } cases[] = {
        {"", {}},
        {"# only a comment\n\n   \t\n", {}},
        {"tap PcBtn\nwait 1.5", {{1, "tap", {"PcBtn"}}, {2, "wait", {"1.5"}}}},
        {"\n\n  key   W  # walk\n", {{3, "key", {"W"}}}},
        {"\xEF\xBB\xBFtap\tPcBtn\r\nquit\r\n", {{1, "tap", {"PcBtn"}}, {2, "quit", {}}}},
        {"wait-for-text Money \"$ 1,250 # total\" 3",
         {{1, "wait-for-text", {"Money", "$ 1,250 # total", "3"}}}},
        {R"(wait-for-text T "say \"hi\" \\ there")", {{1, "wait-for-text", {"T", R"(say "hi" \ there)"}}}},
        {"dump \"\"", {{1, "dump", {""}}}},
        {"wait-for-text T ab\"c d\"e", {{1, "wait-for-text", {"T", "abc de"}}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Parsed(c.source), c.lines) << c.source;
}

TEST(ScriptParse, UnterminatedQuoteNamesFileAndLine) {
    Script script;
    std::string error;
    // The open quote takes in the # too, so the message shows the line to its end.
    EXPECT_FALSE(ParseScript("wait 1\nwait-for-text T \"open  # x\n", "play.txt", script, error));
    EXPECT_EQ(error, "play.txt:2: wait-for-text T \"open  # x: unterminated quote");
}

TEST(ScriptParse, NumbersMustBeWholeWords) {
    double d = -1;
    EXPECT_TRUE(ParseNumber("2.5", d));
    EXPECT_DOUBLE_EQ(d, 2.5);
    EXPECT_TRUE(ParseNumber("+1", d));
    EXPECT_DOUBLE_EQ(d, 1);
    for (const char* bad : {"", "1s", "abc", "nan", "inf", "1e999", "1,5", "++1"})
        EXPECT_FALSE(ParseNumber(bad, d)) << bad;
    long long n = -1;
    EXPECT_TRUE(ParseCount("0", n));
    EXPECT_EQ(n, 0);
    // The twenty digits overflow a long long, which ends near 9.2e18.
    for (const char* bad : {"-1", "1.0", "", "x", "99999999999999999999"})
        EXPECT_FALSE(ParseCount(bad, n)) << bad;
}

TEST(ScriptLoad, ChecksEveryLineBeforeRunning) {
    struct Case {
        std::string line;
        std::string why;
    } cases[] = {
        {"wiat 1", "unknown command 'wiat'"},
        {"wait", "expects 1 argument"},
        {"wait 1 2", "expects 1 argument"},
        {"wait -1", "'-1' is not a number of seconds"},
        {"wait-real soon", "'soon' is not a number of seconds"},
        {"frames 1.5", "'1.5' is not a frame count"},
        {"tap", "expects 1 argument"},
        {"key Banana", "unknown key 'Banana'"},
        {"hold W", "expects 2 arguments"},
        {"hold W x", "'x' is not a number of seconds"},
        {"slider Volume loud", "'loud' is not a number"},
        {"joystick 1.5 0 1", "'1.5' is not an axis value from -1 to 1"},
        {"joystick 0 -2 1", "'-2' is not an axis value from -1 to 1"},
        {"wait-for A 1 2", "expects 1 to 2 arguments"},
        {"wait-for A never", "'never' is not a number of seconds"},
        {"wait-for-text A", "expects 2 to 3 arguments"},
        {"quit now", "expects 0 arguments"},
    };
    for (const auto& c : cases) {
        ScriptRunner runner;
        std::string error;
        EXPECT_FALSE(runner.LoadText("wait 0\n# fine so far\n" + c.line + "\nwiat 2\n", "s.txt", error))
            << c.line;
        EXPECT_EQ(error, "s.txt:3: " + c.line + ": " + c.why);
    }
}

TEST(ScriptLoad, AcceptsEveryCommandInItsDocumentedForms) {
    ScriptRunner runner;
    std::string error;
    EXPECT_TRUE(runner.LoadText(R"(
wait 0.5
wait-real 1
frames 10
tap PcBtn
key Escape
key 0
hold LeftArrow 0.25
slider Volume 0.5
joystick -1 0.5 2
wait-for Panel
wait-for Panel 3
wait-for-text Money "12 $"
wait-for-text Money 12 4
screenshot out.png
dump out.json
quit
)",
                                "all.txt", error))
        << error;
}
