/*
 * Decodes UTF-8 strictly, one sequence at a time. The clean-text check and the prefix cut both
 * walk a text by the lengths the decoder returns; a 0 means refusal to the first and a single
 * character to the second.
 */
#include "utf8_text.h"

namespace utf8_text {

std::size_t DecodeOne(std::string_view text, char32_t& codePoint)
{
    if (text.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80u) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        value = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        value = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
        value = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0u) != 0x80u) {
            return 0;
        }
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, U+00E9.
        value = (value << 6u) | (next & 0x3Fu);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80. codePoint is written
    // only after these tests, so a failure leaves it as it was.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    codePoint = value;
    return length;
}

bool IsCleanText(std::string_view text)
{
    while (!text.empty()) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeOne(text, codePoint);
        if (length == 0 || IsControl(codePoint)) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

std::string_view FirstCodePoints(std::string_view text, std::size_t count)
{
    std::size_t end = 0;
    for (; count > 0 && end < text.size(); --count) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeOne(text.substr(end), codePoint);
        // Stepping one byte over a malformed one keeps the loop moving.
        end += length == 0 ? 1 : length;
    }
    return text.substr(0, end);
}

} // namespace utf8_text
