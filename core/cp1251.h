#pragma once
// Windows-1251, the single-byte text form used everywhere inside the program.
// Conversion to and from Unicode happens only at the edges (drawing, clipboard,
// console, settings), through these functions.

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
