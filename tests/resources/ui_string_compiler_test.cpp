/*
 * Feeds small tables to ParseUiStrings and checks the ids, the UTF-16 texts and the diagnostics
 * that come back. A faulty table is reported through the diagnostics list, which FormatDiagnostic
 * turns into messages with the file name and, where one applies, the line.
 */
#include "ui_string_compiler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ParseUiStrings, ReadsIdsAndUnescapedTexts)
{
    // The sample mixes a byte order mark, a comment, a blank line, both kinds of line end and
    // spaces around the text. Quotes inside a text need no escape: the text runs to the last quote
    // on the line.
    const UiStrings parsed = ParseUiStrings("t.txt",
        "\xEF\xBB\xBF# header\r\n"
        "\r\n"
        "129 \"Strofiki !!!\"\r\n"
        "32791   \"\\nCвернуть \"в\" трэй\"  \r\n"
        "7 \"a\\\\b\"\n");

    EXPECT_TRUE(parsed.diagnostics.empty());
    ASSERT_EQ(parsed.strings.size(), 3u);
    EXPECT_EQ(parsed.strings[0].id, 129);
    EXPECT_TRUE(parsed.strings[0].text == u"Strofiki !!!");
    EXPECT_EQ(parsed.strings[1].id, 32791);
    EXPECT_TRUE(parsed.strings[1].text == u"\nCвернуть \"в\" трэй");
    EXPECT_EQ(parsed.strings[2].id, 7);
    EXPECT_TRUE(parsed.strings[2].text == u"a\\b");
}

TEST(ParseUiStrings, PointsAtEachBrokenLine)
{
    struct Case {
        std::string line;
        std::string message;
    };
    const Case cases[] = {
        {"abc \"x\"", "t.txt:2: expected ID \"TEXT\""},
        {"12 x", "t.txt:2: expected ID \"TEXT\""},
        {"12 \"x", "t.txt:2: expected ID \"TEXT\""},
        {"12\"x\"", "t.txt:2: expected ID \"TEXT\""},
        {"\"x\"", "t.txt:2: expected ID \"TEXT\""},
        {"65536 \"x\"", "t.txt:2: id 65536 is beyond 65535"},
        {"99999999999999 \"x\"", "t.txt:2: id 99999999999999 is beyond 65535"},
        {"1 \"again\"", "t.txt:2: id 1 given twice, first on line 1"},
        {"5 \"a\tb\"", "t.txt:2: control character U+0009 at column 5; write a line feed as \\n"},
        {"5 \"ab\\t\"", "t.txt:2: unknown escape at column 6; only \\n and \\\\ are known"},
        {"5 \"\\nДа\xE2\x84\x96\xE6\x97\xA5\"",
            "t.txt:2: character U+65E5 \"\xE6\x97\xA5\" at column 9 is not in Windows-1251"},
        {"5 \"a\xFF\"", "t.txt:2: malformed UTF-8 at column 5"},
        {"5 \"\"", "t.txt:2: empty text; an empty string is the same as none, leave the line out"},
        {"5 \"" + std::string(256, 'x') + "\"", "t.txt:2: text of 256 characters; at most 255 are read back"},
    };
    for (const Case& c : cases) {
        const UiStrings parsed = ParseUiStrings("t.txt", "1 \"ok\"\n" + c.line + "\n");
        ASSERT_EQ(parsed.diagnostics.size(), 1u) << c.line;
        EXPECT_EQ(FormatDiagnostic(parsed.diagnostics.front()), c.message) << c.line;
        // The good first line survives, and the broken one adds no string.
        EXPECT_EQ(parsed.strings.size(), 1u) << c.line;
    }
    // The longest text still accepted, one character below the failing case.
    EXPECT_TRUE(ParseUiStrings("t.txt", "5 \"" + std::string(255, 'x') + "\"\n").diagnostics.empty());
}

TEST(ParseUiStrings, RefusesATableWithoutStrings)
{
    const UiStrings parsed = ParseUiStrings("t.txt", "# nothing yet\n\n");
    ASSERT_EQ(parsed.diagnostics.size(), 1u);
    EXPECT_EQ(FormatDiagnostic(parsed.diagnostics.front()), "t.txt: no strings");
}

} // namespace
