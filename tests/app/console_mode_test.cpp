/*
 * Runs the program's console mode inside the test process and checks its exit code, standard
 * output and error text. The expected texts are rebuilt from the verse store by helpers that
 * decode Windows-1251, scan for words and tidy line ends, so they do not depend on the console's
 * own formatting. The fixture hands arguments to the mode through Run and collects both streams as
 * strings. A run works on global program state such as g_searchState, so the fixture resets it
 * around each test, and the tests that search several times reset it between searches.
 */
#include "app/console_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/cp1251.h"
#include "core/search.h"
#include "core/selection.h"
#include "core/verse_store.h"
#include "tests/support/program_state.h"

namespace {

struct RunResult {
    int code;
    std::string out;
    std::string err;
};

// The brackets keep empty and blank arguments visible in a failure trace: {"--verse", ""} becomes
// [--verse][] and " 5" becomes [ 5].
std::string Join(const std::vector<std::string>& args)
{
    std::string joined;
    for (const std::string& arg : args) {
        joined += '[' + arg + ']';
    }
    return joined;
}

// The verse as the console should show it, worked out from the stored text.
std::string ExpectedVerse(VerseId verse)
{
    std::array<char, 500> buffer{};
    LoadVerseText(verse, buffer.data(), static_cast<int>(buffer.size()));
    std::string text = cp1251::ToUtf8(buffer.data());
    // Dropping the '\r' leaves `at` on the '\n', so the next search goes on from there: "a\r\nb"
    // becomes "a\nb".
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
        text.erase(at, 1);
    }
    if (!text.ends_with('\n')) {
        text += '\n';
    }
    return text;
}

// Verses 1 to 2537 whose folded text contains the folded pattern, by a plain scan.
std::vector<VerseId> VersesContaining(const std::string& utf8Word)
{
    std::string pattern;
    cp1251::FromUtf8(utf8Word, cp1251::kUndefinedByte, pattern);
    // Folds in place, with the string's own terminating zero marking the end. The pattern and each
    // verse must be folded alike, or the comparison below would miss other spellings of the case.
    FoldCyrillicCase(pattern.data());
    std::vector<VerseId> verses;
    // Starts at 1, so verse 0 is not expected among the matches.
    for (VerseId verse = 1; verse < VerseCount; ++verse) {
        std::array<char, 500> buffer{};
        LoadVerseText(verse, buffer.data(), static_cast<int>(buffer.size()));
        FoldCyrillicCase(buffer.data());
        // The view ends at the first zero byte, which keeps the unused tail of the buffer out of
        // the scan.
        if (std::string_view(buffer.data()).find(pattern) != std::string_view::npos) {
            verses.push_back(verse);
        }
    }
    return verses;
}

// Counts repetitions of the text, not bytes: "ж" takes two bytes in UTF-8, so 99 repetitions make
// 198 bytes.
std::string Repeat(std::string_view text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// A last line without its '\n' is not counted, so a count of one also means the line was ended.
std::size_t LineCount(const std::string& text) { return static_cast<std::size_t>(std::ranges::count(text, '\n')); }

class ConsoleModeTest : public ::testing::Test {
protected:
    void SetUp() override { ResetState(); }
    void TearDown() override { ResetState(); }

    static void ResetState() { ResetProgramState(); }

    // Does not reset the state itself: a second run starts from whatever the first one left,
    // unless the test calls ResetState between them.
    static RunResult Run(const std::vector<std::string>& args)
    {
        std::ostringstream out;
        std::ostringstream err;
        const int code = RunConsoleMode(args, out, err);
        return {code, out.str(), err.str()};
    }
};

TEST_F(ConsoleModeTest, BadArgumentsExitTwoWithOneErrorLine)
{
    // The numbers sit at limits: 2538 is one past the last verse, 4294967296 is 2 to the power 32
    // and would wrap to 0 in 32 bits, and the twenty nines do not fit in 64 bits. The others mix,
    // repeat or omit options.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--verse"},
        {"--verse", ""},
        {"--verse", "x"},
        {"--verse", "12a"},
        {"--verse", "+5"},
        {"--verse", "-1"},
        {"--verse", " 5"},
        {"--verse", "2538"},
        {"--verse", "4294967296"},
        {"--verse", "99999999999999999999"},
        {"--verse", "1", "2"},
        {"--random", "--topic"},
        {"--random", "--topic", "42"},
        {"--random", "--topic", "-1"},
        {"--random", "--topic", "1", "--topic", "2"},
        {"--topic", "3"},
        {"--find"},
        {"--find", ""},
        {"--topics", "--help"},
        {"--verse", "1", "--random"},
        {"--bogus"},
        {"-v"},
        {"stray"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(Join(args));
        const RunResult result = Run(args);
        EXPECT_EQ(result.code, console_exit::Usage);
        EXPECT_TRUE(result.out.empty());
        EXPECT_TRUE(result.err.starts_with("strofiki: ")) << result.err;
        EXPECT_EQ(LineCount(result.err), 1u);
        EXPECT_TRUE(result.err.ends_with('\n'));
    }
}

TEST_F(ConsoleModeTest, VersePrintsTheStoredTextWithLfLineEnds)
{
    for (const VerseId verse : {0, 129, 2537}) {
        SCOPED_TRACE(verse);
        const RunResult result = Run({"--verse", std::to_string(verse)});
        EXPECT_EQ(result.code, console_exit::Ok);
        EXPECT_EQ(result.out, ExpectedVerse(verse));
        // Checked apart from the comparison above, since a stray '\r' or an extra blank line in
        // the stored text would appear in ExpectedVerse too.
        EXPECT_EQ(result.out.find('\r'), std::string::npos);
        EXPECT_TRUE(result.out.ends_with('\n'));
        EXPECT_FALSE(result.out.ends_with("\n\n"));
        EXPECT_TRUE(result.err.empty());
    }
}

TEST_F(ConsoleModeTest, FindPrintsEveryMatchingVerseWhateverTheCase)
{
    // Ё needs its own case: in Windows-1251 it is A8 and ё is B8, 16 apart and outside the main
    // alphabet, where the two cases lie 32 apart.
    const std::vector<std::pair<std::string, std::string>> cases = {{"ЛЮБ", "люб"}, {"ЕЩЁ", "ещё"}};
    for (const auto& [upper, lower] : cases) {
        SCOPED_TRACE(lower);
        std::string expected;
        for (const VerseId verse : VersesContaining(lower)) {
            // A match prints as a "# number" line, the verse and an empty line.
            expected += "# " + std::to_string(verse) + "\n" + ExpectedVerse(verse) + "\n";
        }
        // With no matches expected, an empty output would pass the comparisons below without
        // testing anything.
        ASSERT_FALSE(expected.empty());

        const RunResult lowerResult = Run({"--find", lower});
        ResetState();
        const RunResult upperResult = Run({"--find", upper});
        EXPECT_EQ(lowerResult.code, console_exit::Ok);
        EXPECT_EQ(lowerResult.out, expected);
        EXPECT_EQ(upperResult.code, console_exit::Ok);
        EXPECT_EQ(upperResult.out, lowerResult.out);
        // The search's closing message, as one line.
        EXPECT_EQ(LineCount(lowerResult.err), 1u);
        EXPECT_NE(lowerResult.err.find(lower), std::string::npos) << lowerResult.err;
        ResetState();
    }
}

TEST_F(ConsoleModeTest, FindWithoutAHitExitsOneWithTheSearchMessage)
{
    // "люб" alone has hits, as the test above asserts, so losing the ☃ would turn that miss into a
    // match.
    const std::vector<std::string> words = {
        "жщжщж", "qzxwvq",
        "люб☃",          // ☃ has no Windows-1251 byte and must not be dropped
        Repeat("ж", 99), // 99 characters is the longest word allowed, though 198 bytes
    };
    for (const std::string& word : words) {
        SCOPED_TRACE(word);
        const RunResult result = Run({"--find", word});
        EXPECT_EQ(result.code, console_exit::NotFound);
        EXPECT_TRUE(result.out.empty());
        EXPECT_TRUE(result.err.starts_with("Увы.")) << result.err;
        EXPECT_EQ(LineCount(result.err), 1u);
        ResetState();
    }
}

TEST_F(ConsoleModeTest, FindRefusesAWordOverNinetyNineCharacters)
{
    const RunResult result = Run({"--find", Repeat("ж", 100)});
    EXPECT_EQ(result.code, console_exit::Usage);
    EXPECT_EQ(result.err, "strofiki: Слишком длинное слово\n");
    // The word must be refused before a search begins, which would show in the global state.
    EXPECT_EQ(g_searchState, SearchNone);
}

TEST_F(ConsoleModeTest, RandomPrintsAVerseOfTheTopic)
{
    struct Case {
        std::vector<std::string> args;
        VerseId first;
        VerseId last;
    };
    // Both bounds are inclusive, and the first two cases show that the order of the options does
    // not matter.
    const std::vector<Case> cases = {
        {{"--random", "--topic", "40"}, 2534, 2537},
        {{"--topic", "40", "--random"}, 2534, 2537},
        {{"--random", "--topic", "3"}, 48, 103},
        {{"--random"}, 0, 2537},
    };
    std::vector<std::string> verses;
    verses.reserve(VerseCount);
    for (VerseId verse = 0; verse < VerseCount; ++verse) {
        verses.push_back(ExpectedVerse(verse));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(Join(c.args));
        for (int run = 0; run < 8; ++run) {
            const RunResult result = Run(c.args);
            ASSERT_EQ(result.code, console_exit::Ok);
            const auto begin = verses.begin() + c.first;
            // One past the last verse, as std::find needs: for topic 40 that is index 2538, the
            // end of the vector.
            const auto end = verses.begin() + c.last + 1;
            EXPECT_NE(std::find(begin, end, result.out), end) << result.out;
        }
    }
}

// The draw reseeds at each run: runs within one second must not all repeat the same verse.
TEST_F(ConsoleModeTest, RandomRunsInTheSameSecondDiffer)
{
    std::set<std::string> seen;
    for (int run = 0; run < 10; ++run) {
        seen.insert(Run({"--random"}).out);
    }
    // Seeding by the second alone would give one verse, or two if the clock ticked over midway, so
    // three distinct texts rule it out while still allowing chance repeats.
    EXPECT_GE(seen.size(), 3u);
}

TEST_F(ConsoleModeTest, TopicsListTheTreeInTidyColumns)
{
    const RunResult result = Run({"--topics"});
    ASSERT_EQ(result.code, console_exit::Ok);
    std::istringstream lines(result.out);
    std::string line;
    std::size_t titleColumn = std::string::npos;
    TopicIndex topic = 0;
    for (; std::getline(lines, line); ++topic) {
        SCOPED_TRACE(line);
        // Stops a listing that is too long before the tables are read past their end; the count
        // after the loop catches one that is too short.
        ASSERT_LT(topic, TopicCount);
        // Level 1 starts at the margin and each deeper level adds two spaces, so level 3 is
        // indented by 4.
        const auto indent = static_cast<std::size_t>(2 * (TopicLevel[topic] - 1));
        EXPECT_EQ(line.find_first_not_of(' '), indent);

        std::istringstream fields(line);
        TopicIndex index = -1;
        int first = -1;
        int last = -1;
        fields >> index >> first >> last;
        EXPECT_EQ(index, topic);
        EXPECT_EQ(first, TopicTable[topic].first);
        // The span is the distance to the last verse, not a count: 2534 with a span of 3 ends at
        // 2537.
        EXPECT_EQ(last, TopicTable[topic].first + TopicTable[topic].span);

        std::array<char, 255> buffer{};
        LoadVerseText(TopicTitleBase + topic, buffer.data(), static_cast<int>(buffer.size()));
        std::string title = cp1251::ToUtf8(buffer.data());
        // For a title of nothing but spaces the search gives npos, and npos + 1 is 0, so the whole
        // title goes and the assertion below reports it.
        title.erase(title.find_last_not_of(' ') + 1);
        ASSERT_FALSE(title.empty());
        ASSERT_TRUE(line.ends_with("  " + title));
        // Counted in bytes, which equals columns here because digits and spaces, one byte each,
        // come before the title.
        const std::size_t column = line.size() - title.size();
        if (titleColumn == std::string::npos) {
            titleColumn = column;
        }
        EXPECT_EQ(column, titleColumn);
    }
    EXPECT_EQ(topic, TopicCount);
}

TEST_F(ConsoleModeTest, HelpAndVersionGoToStdout)
{
    const RunResult help = Run({"--help"});
    EXPECT_EQ(help.code, console_exit::Ok);
    EXPECT_TRUE(help.out.starts_with("Usage: strofiki")) << help.out;
    EXPECT_TRUE(help.err.empty());

    const RunResult version = Run({"--version"});
    EXPECT_EQ(version.code, console_exit::Ok);
    EXPECT_EQ(version.out, "strofiki " STROFIKI_VERSION "\n");
    EXPECT_TRUE(version.err.empty());
}

} // namespace
