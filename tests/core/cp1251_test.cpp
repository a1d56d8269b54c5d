/*
 * Converts text between Windows-1251 bytes, code points and UTF-8 and compares the results in both
 * directions. The first two tests go through ToUnicode and FromUnicode one character at a time,
 * and the last runs whole strings through FromUtf8 and ToUtf8, where input without a byte is
 * replaced and counted.
 */
#include <gtest/gtest.h>

#include "core/cp1251.h"

namespace {

TEST(Cp1251, EveryDefinedByteRoundTrips)
{
    for (int value = 1; value < 256; ++value) {
        const char byte = static_cast<char>(value);
        const char32_t codePoint = cp1251::ToUnicode(byte);
        // 0x98 is the one byte without a character. It reads as U+FFFD, which FromUnicode refuses,
        // so it cannot make the trip back.
        if (value == 0x98) {
            EXPECT_EQ(codePoint, U'\uFFFD');
            continue;
        }
        char back = 0;
        ASSERT_TRUE(cp1251::FromUnicode(codePoint, back)) << value;
        EXPECT_EQ(back, byte) << value;
    }
}

TEST(Cp1251, KnownCharacters)
{
    const struct {
        char32_t codePoint;
        unsigned char byte;
    } cases[] = {
        {U'А', 0xC0},
        {U'я', 0xFF},
        {U'Ё', 0xA8},
        {U'ё', 0xB8},
        {U'—', 0x97},
        {U'«', 0xAB},
        {U'»', 0xBB},
        {U'…', 0x85},
        {U'“', 0x93},
        {U'”', 0x94},
        {U'№', 0xB9},
        {U'\u00A0', 0xA0},
    };
    for (const auto& c : cases) {
        char byte = 0;
        ASSERT_TRUE(cp1251::FromUnicode(c.codePoint, byte));
        EXPECT_EQ(static_cast<unsigned char>(byte), c.byte);
    }
    char byte = 'x';
    for (const char32_t outside : {U'☃', U'Ω', U'\u0098', U'\uFFFD', U'\U0001F600'}) {
        EXPECT_FALSE(cp1251::FromUnicode(outside, byte));
    }
}

TEST(Cp1251, Utf8RoundTripAndSubstitution)
{
    const std::string russian = "Ёлка — «ёж»…";
    std::string bytes;
    EXPECT_EQ(cp1251::FromUtf8(russian, '#', bytes), 0u);
    // One byte per character: 4 for the first word, 3 for the dash and its blanks, 4 for the
    // quoted word, 1 for the ellipsis.
    EXPECT_EQ(bytes.size(), 12u);
    EXPECT_EQ(cp1251::ToUtf8(bytes), russian);

    const struct {
        const char* utf8;
        const char* expected;
        std::size_t substituted;
    } cases[] = {
        {"a☃b", "a#b", 1},
        {"\xC0\x80", "##", 2},          // overlong form of NUL
        {"\xED\xA0\x80", "###", 3},     // a surrogate
        {"\xD0", "#", 1},               // truncated sequence
        {"\xF0\x9F\x98\x80z", "#z", 1}, // outside the BMP
        {"\xFF", "#", 1},
    };
    // A well-formed sequence counts once however long it is, while the overlong form and the
    // surrogate count once per byte.
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(cp1251::FromUtf8(c.utf8, '#', out), c.substituted) << c.utf8;
        EXPECT_EQ(out, c.expected) << c.utf8;
    }
    EXPECT_EQ(cp1251::ToUtf8("\x98"), "\uFFFD");
}

} // namespace
