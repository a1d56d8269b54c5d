/*
 * Checks the way from a block layout to C++ source: BuildFoldedTexts packs the texts into one byte
 * string with start offsets, and FormatSearchText prints that as literals. The expected bytes and
 * source are spelled out by hand, so a changed cut, fold or escape shows.
 */
#include "search_text_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/cp1251.h"

namespace {

std::string Cp1251(std::string_view utf8)
{
    std::string text;
    cp1251::FromUtf8(utf8, cp1251::kUndefinedByte, text);
    return text;
}

TEST(BuildFoldedTexts, ReadsTheTextsBackAsTheProgramDoesAndFoldsThem)
{
    const std::u16string withZero(u"ab\0cd", 5);
    const BlockLayout layout
        = BuildBlockLayout({{0, u"АБВ, Ёж!"}, {1, u"Q☃Я"}, {3, u"abcdefgh"}, {4, withZero}, {20, u"beyond the count"}});

    // Room for 7 bytes: ids 0 and 3 are cut; id 2 is missing; the zero in id 4 ends it.
    const FoldedTexts texts = BuildFoldedTexts(layout, 5, 8);
    // The first seven characters of id 0 and a zero fill bytes 0 to 7, so the next text starts at
    // 8. The snowman has no CP1251 byte and becomes '?'; the Latin Q keeps its case.
    const std::string expected
        = Cp1251("абв, ёж") + '\0' + "Q?" + Cp1251("я") + '\0' + '\0' + "abcdefg" + '\0' + "ab" + '\0';
    EXPECT_EQ(texts.bytes, expected);
    // One offset more than there are texts: the last, 24, is the total size.
    EXPECT_EQ(texts.textStarts, (std::vector<std::int32_t>{0, 8, 12, 13, 21, 24}));

    EXPECT_EQ(BuildFoldedTexts(layout, 0, 8).textStarts, std::vector<std::int32_t>{0});
    EXPECT_THROW(BuildFoldedTexts(layout, -1, 8), std::invalid_argument);
    EXPECT_THROW(BuildFoldedTexts(layout, 5, 0), std::invalid_argument);
}

TEST(FormatSearchText, PrintsOneLiteralPerTextAndTheOffsets)
{
    // Six bytes and a zero, then an empty text that is only its zero: starts 0 and 7, end 8. The
    // literal's own terminator makes the sizeof 9.
    const FoldedTexts texts{std::string("a\"\\?\x01\xE0", 6) + '\0' + '\0', {0, 7, 8}};
    const std::string source = FormatSearchText(texts, "TestText");

    EXPECT_NE(source.find("#include \"core/search_text.h\""), std::string::npos);
    // An octal escape ends after three digits, so a digit that follows cannot join it.
    EXPECT_NE(source.find("\n    \"a\\042\\134\\077\\001\\340\\000\"\n    \"\\000\";\n"), std::string::npos) << source;
    EXPECT_NE(source.find("static_assert(sizeof kFoldedBytes == 9);"), std::string::npos) << source;
    EXPECT_NE(source.find("kTextStarts[] = {\n    0, 7, 8,\n};"), std::string::npos) << source;
    EXPECT_NE(source.find("\nconst SearchText TestText = {kFoldedBytes, kTextStarts};\n"), std::string::npos);

    const std::string empty = FormatSearchText(FoldedTexts{{}, {0}}, "TestText");
    EXPECT_NE(empty.find("kFoldedBytes[] =\n    \"\";"), std::string::npos) << empty;
    EXPECT_THROW(FormatSearchText(texts, "9lives"), std::invalid_argument);
}

} // namespace
