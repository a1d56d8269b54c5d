#pragma once
// Windows-1251, the single-byte text form used everywhere inside the program.
// Conversion to and from Unicode happens only at the edges (drawing, clipboard,
// console, settings), through these functions.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp1251 {

// What a conversion writes for a character that Windows-1251 cannot represent.
constexpr char kDefaultChar = '?';

// The one byte value that Windows-1251 leaves undefined. No converted text
// contains it, so a search pattern holding it can never match.
constexpr char kUndefinedByte = '\x98';

namespace detail {

// Code points of bytes 0x80 to 0xBF; 0 marks the undefined byte 0x98.
// Bytes 0xC0 to 0xFF are the contiguous letters U+0410 to U+044F.
inline constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, //
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, //
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, //
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, //
};

// UTF-16 to Windows-1251 in two lookups: the high byte of a code unit picks a
// page of 256 bytes, the low byte the entry. Page 0 maps nothing; a 0 entry
// means "no byte" (U+0000 aside).
struct ReverseTable {
    std::array<std::uint8_t, 256> pageOf{};
    std::array<std::array<char, 256>, 5> pages{};
};

constexpr ReverseTable MakeReverseTable()
{
    ReverseTable table;
    std::uint8_t used = 1;
    auto put = [&table, &used](char16_t unit, unsigned byte) {
        const auto high = static_cast<std::size_t>(unit >> 8u);
        if (table.pageOf[high] == 0) {
            table.pageOf[high] = used++;
        }
        table.pages[table.pageOf[high]][unit & 0xFFu] = static_cast<char>(static_cast<unsigned char>(byte));
    };
    for (unsigned byte = 1; byte < 0x80; ++byte) {
        put(static_cast<char16_t>(byte), byte);
    }
    for (unsigned i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] != 0) {
            put(kUpperHalf[i], 0x80 + i);
        }
    }
    for (unsigned byte = 0xC0; byte < 0x100; ++byte) {
        put(static_cast<char16_t>(0x0410 + byte - 0xC0), byte);
    }
    return table;
}

inline constexpr ReverseTable kReverse = MakeReverseTable();

} // namespace detail

// The byte for a UTF-16 code unit; kDefaultChar when there is none.
inline char FromUtf16Unit(char16_t unit)
{
    const char byte = detail::kReverse.pages[detail::kReverse.pageOf[unit >> 8u]][unit & 0xFFu];
    return (byte != 0 || unit == 0) ? byte : kDefaultChar;
}

namespace detail {

// Each byte to itself, except the 33 Cyrillic capitals to their lower-case letters.
constexpr std::array<char, 256> MakeFoldTable()
{
    std::array<char, 256> table{};
    for (unsigned i = 0; i < table.size(); ++i) {
        table[i] = static_cast<char>(static_cast<unsigned char>(i));
    }
    for (unsigned capital = 0xC0; capital <= 0xDF; ++capital) {
        table[capital] = static_cast<char>(static_cast<unsigned char>(capital + 0x20));
    }
    table[0xA8] = '\xB8'; // Ё -> ё
    return table;
}

inline constexpr std::array<char, 256> kFoldTable = MakeFoldTable();

} // namespace detail

// The byte with a Cyrillic capital lower-cased; every other byte as it is.
constexpr char FoldCyrillicCapital(char byte) { return detail::kFoldTable[static_cast<unsigned char>(byte)]; }

// The byte for a Unicode code point, or false when there is none.
bool FromUnicode(char32_t codePoint, char& byte);

// The code point of a byte; the undefined byte gives U+FFFD.
char32_t ToUnicode(char byte);

// Decodes one UTF-8 sequence at the front of `text`; returns its length in
// bytes (at least 1) and sets `codePoint`, which is U+FFFD for a malformed sequence.
std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint);

void AppendUtf8(char32_t codePoint, std::string& out);

std::string ToUtf8(std::string_view cp1251Text);

// Converts UTF-8 text; each character that has no Windows-1251 byte (and each
// malformed sequence) becomes `substitute`. Returns how many were substituted.
std::size_t FromUtf8(std::string_view utf8Text, char substitute, std::string& out);

} // namespace cp1251
