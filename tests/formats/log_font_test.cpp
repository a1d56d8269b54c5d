/*
 * Checks the one-line text form of a font: thirteen decimal numbers, each followed by a comma,
 * then the face name as the rest of the line. Formatting and parsing are compared with fixed text
 * as well as with each other, so a change made alike in both would still show. Refused text gives
 * an empty optional.
 */
#include <gtest/gtest.h>

#include <string>

#include "formats/log_font.h"

namespace {

using namespace std::string_literals;

// The numbers of a default LogFont with the last comma in place, so adding a face name completes
// the text and it can be compared with a font where just the name was set.
const std::string kNumbers = "-13,0,0,0,500,0,0,0,204,0,0,0,0,";

std::string Repeat(const std::string& piece, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += piece;
    }
    return out;
}

TEST(LogFont, DefaultFontText)
{
    EXPECT_EQ(FormatLogFont(LogFont{}), "-13,0,0,0,500,0,0,0,204,0,0,0,0,Arial Cyr");
    const auto parsed = ParseLogFont("-13,0,0,0,500,0,0,0,204,0,0,0,0,Arial Cyr");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, LogFont{});
}

TEST(LogFont, EveryFieldRoundTrips)
{
    LogFont font;
    font.lfHeight = 2147483647;
    // The lowest 32-bit value is built by subtraction because 2147483648 does not fit an int
    // before the minus applies.
    font.lfWidth = -2147483647 - 1;
    font.lfEscapement = 900;
    font.lfOrientation = -900;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfUnderline = 2;
    font.lfStrikeOut = 3;
    font.lfCharSet = 0;
    font.lfOutPrecision = 4;
    font.lfClipPrecision = 5;
    font.lfQuality = 6;
    font.lfPitchAndFamily = 255;
    // The commas and outer blanks must survive, since the name runs from the thirteenth comma to
    // the end.
    font.lfFaceName = "  DejaVu, Sans Mono  ";
    const std::string text = FormatLogFont(font);
    EXPECT_EQ(text, "2147483647,-2147483648,900,-900,700,1,2,3,0,4,5,6,255,  DejaVu, Sans Mono  ");
    EXPECT_EQ(ParseLogFont(text), font);
}

TEST(LogFont, ReadsBlanksSignsAndLowBytes)
{
    // Byte fields keep the low eight bits: 300 is 256 + 44 and gives 44, -1 gives 255, 256 and
    // -256 give 0, and 511 gives 255. Blanks and a plus sign may stand before a number.
    const auto parsed = ParseLogFont(" -13,\t+0, 0,0,500,300,-1,256,+204,-256,511,0,0,Times New Roman");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->lfHeight, -13);
    EXPECT_EQ(parsed->lfWeight, 500);
    EXPECT_EQ(parsed->lfItalic, 44);
    EXPECT_EQ(parsed->lfUnderline, 255);
    EXPECT_EQ(parsed->lfStrikeOut, 0);
    EXPECT_EQ(parsed->lfCharSet, 204);
    EXPECT_EQ(parsed->lfOutPrecision, 0);
    EXPECT_EQ(parsed->lfClipPrecision, 255);
    EXPECT_EQ(parsed->lfFaceName, "Times New Roman");
}

TEST(LogFont, RejectsMalformedText)
{
    // The 32-bit range is checked before a byte field is narrowed: 4294967500 has the low byte
    // 204, a usable value, yet is refused.
    const std::string cases[] = {
        "",
        "Arial Cyr",
        kNumbers,                                     // no face name
        "-13,0,0,0,500,0,0,0,204,0,0,0,0",            // thirteen fields
        "-13,0,0,0,500,0,0,0,204,0,0,0,Arial Cyr",    // a number missing
        "-13 ,0,0,0,500,0,0,0,204,0,0,0,0,Arial Cyr", // blank before a comma
        "-13,,0,0,500,0,0,0,204,0,0,0,0,Arial Cyr",
        "-13;0;0;0;500;0;0;0;204;0;0;0;0;Arial Cyr",
        "-,0,0,0,500,0,0,0,204,0,0,0,0,Arial Cyr",
        "- 13,0,0,0,500,0,0,0,204,0,0,0,0,Arial Cyr",
        "-13,0,0,0,500,0,0,0,x204,0,0,0,0,Arial Cyr",
        "-13.5,0,0,0,500,0,0,0,204,0,0,0,0,Arial Cyr",
        // Beyond 32 bits, in a word and in a byte field.
        "2147483648,0,0,0,500,0,0,0,204,0,0,0,0,Arial Cyr",
        "-13,0,0,0,-2147483649,0,0,0,204,0,0,0,0,Arial Cyr",
        "-13,0,0,0,500,0,0,0,4294967500,0,0,0,0,Arial Cyr",
        std::string(5000, '1') + ",0,0,0,500,0,0,0,204,0,0,0,0,Arial Cyr",
        // Control characters and broken UTF-8 in the face name.
        kNumbers + "Arial\nCyr",
        kNumbers + "Arial Cyr\r",
        kNumbers + "Arial\tCyr",
        kNumbers + "Arial\0Cyr"s,
        kNumbers + "Arial\x7F",
        kNumbers + "Arial \xC3",
        kNumbers + "\xFF\xFE",
    };
    for (const auto& text : cases) {
        EXPECT_FALSE(ParseLogFont(text).has_value()) << text.substr(0, 60);
    }
}

TEST(LogFont, LongFaceNameIsCutToThirtyOneCharacters)
{
    // The limit counts characters, not bytes: six times the five Cyrillic letters plus one makes
    // 31 characters in 62 bytes. A four-byte emoji counts as one, so x and thirty of them fit.
    // Both the parser and the formatter cut.
    const struct {
        std::string face;
        std::string expected;
    } cases[] = {
        {Repeat("abcdefghij", 4), Repeat("abcdefghij", 3) + "a"},
        {Repeat("Шрифт", 8), Repeat("Шрифт", 6) + "Ш"}, // two bytes each
        {Repeat("a€", 20), Repeat("a€", 15) + "a"},     // three-byte sequences
        {"x" + Repeat("😀", 39), "x" + Repeat("😀", 30)}, // four-byte sequences
        {Repeat("Я", 31), Repeat("Я", 31)},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseLogFont(kNumbers + c.face);
        ASSERT_TRUE(parsed.has_value()) << c.face;
        EXPECT_EQ(parsed->lfFaceName, c.expected);

        LogFont font;
        font.lfFaceName = c.face;
        EXPECT_EQ(FormatLogFont(font), kNumbers + c.expected);
    }
}

} // namespace
