// Pins the shape of the shipped collection: the windows and the search rely on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/verse_store.h"

namespace {

std::string Load(int id)
{
    // The buffer starts as zeros and the result ends at the first zero byte. Its 800 bytes leave
    // room for the preface, the longest text measured here at 678.
    std::array<char, 800> buffer{};
    LoadVerseText(id, buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

// Splits at CR LF; a trailing CR LF gives no extra line.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "a\r\nb\r\n" gives "a" and "b": the second break moves start to 6, the text's size, and the
    // loop ends. An empty line in the middle is kept, and a lone CR or LF stays inside its line,
    // where the form test can find it.
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

bool EndsWithLineBreak(std::string_view text) { return text.size() >= 2 && text.substr(text.size() - 2) == "\r\n"; }

TEST(Collection, EveryVerseHasTheForm)
{
    int fourLine = 0;
    std::vector<VerseId> endingWithLineBreak;
    // Sizes are in bytes. The bounds stop the test at the first bad verse, while faults within
    // lines are gathered over the whole run.
    for (VerseId v = 0; v < VerseCount; ++v) {
        const std::string text = Load(v);
        ASSERT_GE(text.size(), 51u) << v;
        ASSERT_LE(text.size(), 200u) << v;
        const auto lines = LinesOf(text);
        ASSERT_GE(lines.size(), 2u) << v;
        ASSERT_LE(lines.size(), 8u) << v;
        for (const auto& line : lines) {
            EXPECT_LE(line.size(), 49u) << v;
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "bare CR or LF in verse " << v;
        }
        fourLine += lines.size() == 4 ? 1 : 0;
        if (EndsWithLineBreak(text)) {
            endingWithLineBreak.push_back(v);
        }
    }
    EXPECT_EQ(fourLine, 2466);
    // Comparing the whole list also fails when another verse gains a trailing break, not just when
    // 2537 loses its own.
    EXPECT_EQ(endingWithLineBreak, std::vector<VerseId>{2537});
    EXPECT_EQ(Load(129).size(), 121u);
}

TEST(Collection, Preface)
{
    const std::string preface = Load(PrefaceStringId);
    EXPECT_EQ(preface.size(), 678u);
    const auto paragraphs = LinesOf(preface);
    ASSERT_EQ(paragraphs.size(), 7u);
    const auto longest = std::max_element(
        paragraphs.begin(), paragraphs.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    EXPECT_EQ(longest->size(), 106u);
    // Position 2 means that the first two characters are blanks and the third is not.
    EXPECT_EQ(preface.substr(0, 3).find_first_not_of(' '), 2u) << "the first paragraph begins with two blanks";
}

TEST(Collection, Titles)
{
    std::vector<TopicIndex> endingInBlanks;
    for (TopicIndex i = 0; i < TopicCount; ++i) {
        const std::string title = Load(TopicTitleBase + i);
        EXPECT_GE(title.size(), 5u) << i;
        EXPECT_LE(title.size(), 75u) << i;
        EXPECT_EQ(title.find_first_of("\r\n"), std::string::npos) << i;
        if (title.back() == ' ') {
            endingInBlanks.push_back(i);
        }
    }
    // Trailing blanks are part of these two titles, so trimming them or adding one elsewhere
    // breaks the match.
    EXPECT_EQ(endingInBlanks, (std::vector<TopicIndex>{23, 40}));
}

} // namespace
