#pragma once
// UTF-8 checks for the texts we keep on disk. Malformed input is reported, never
// repaired: a text that does not decode cleanly is not one of ours.

#include <cstddef>
#include <string_view>

namespace utf8_text {

// Decodes the well-formed sequence at the front of text into codePoint and returns its
// length; 0 for an empty text, a truncated or overlong sequence, a surrogate, a value
// above U+10FFFF or a stray continuation byte.
std::size_t DecodeOne(std::string_view text, char32_t& codePoint);

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Without the blanks and tabs around it.
constexpr std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Unicode's control characters (category Cc): C0, DEL and C1.
constexpr bool IsControl(char32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F); }

// Well-formed UTF-8 without control characters.
bool IsCleanText(std::string_view text);

// The longest prefix holding at most `count` code points, never ending inside a
// sequence; each malformed byte counts as one character.
std::string_view FirstCodePoints(std::string_view text, std::size_t count);

} // namespace utf8_text
