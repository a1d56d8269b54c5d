/*
 * Converts text between Windows-1251 and UTF-8, one code point at a time. ToUtf8 sends each byte
 * through ToUnicode and AppendUtf8; FromUtf8 takes sequences off the front with DecodeUtf8 and
 * looks each code point up with FromUnicode. U+FFFD is the shared failure mark, given both for the
 * undefined byte and for a malformed sequence. No state is kept between calls; the lookup tables
 * are constants in the header.
 */
#include "cp1251.h"

#include <array>

namespace cp1251 {
namespace {

constexpr char32_t kCyrillicCapitalA = 0x0410;
constexpr unsigned kFirstLetterByte = 0xC0;
constexpr char32_t kReplacement = 0xFFFD;

char ByteOf(unsigned value) { return static_cast<char>(static_cast<unsigned char>(value)); }

} // namespace

bool FromUnicode(char32_t codePoint, char& byte)
{
    // The reverse table is indexed by 16 bits, so without this test the cast below would turn
    // U+10410 into U+0410 and give it a Cyrillic letter's byte.
    if (codePoint > 0xFFFF) {
        return false;
    }
    const char found = FromUtf16Unit(static_cast<char16_t>(codePoint));
    // A question mark is both a real character and the answer for "no byte"; only the code point
    // tells the two apart.
    if (found == kDefaultChar && codePoint != U'?') {
        return false;
    }
    byte = found;
    return true;
}

char32_t ToUnicode(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x80) {
        return value;
    }
    if (value >= kFirstLetterByte) {
        // For example, byte 0xE0 gives 0x0410 + 0x20 = U+0430.
        return kCyrillicCapitalA + (value - kFirstLetterByte);
    }
    const char16_t unit = detail::kUpperHalf[value - 0x80u];
    return unit == 0 ? kReplacement : unit;
}

std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // 0xC0 and 0xC1 could only begin overlong forms, so they fall through to the malformed branch,
    // as stray continuation bytes do.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        minimum = 0x10000;
    } else {
        codePoint = kReplacement;
        return 1;
    }
    if (text.size() < length) {
        codePoint = kReplacement;
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0u) != 0x80u) {
            codePoint = kReplacement;
            return 1;
        }
        value = (value << 6u) | (next & 0x3Fu);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // The minimum catches overlong forms: E0 80 80 decodes to 0, below 0x800. The upper bound
    // catches F4 90 80 80, which decodes to 0x110000.
    codePoint = (value < minimum || value > 0x10FFFF || surrogate) ? kReplacement : value;
    return codePoint == kReplacement ? 1 : length;
}

void AppendUtf8(char32_t codePoint, std::string& out)
{
    if (codePoint < 0x80) {
        out += ByteOf(codePoint);
    } else if (codePoint < 0x800) {
        out += ByteOf(0xC0u | (codePoint >> 6u));
        out += ByteOf(0x80u | (codePoint & 0x3Fu));
    } else if (codePoint < 0x10000) {
        out += ByteOf(0xE0u | (codePoint >> 12u));
        out += ByteOf(0x80u | ((codePoint >> 6u) & 0x3Fu));
        out += ByteOf(0x80u | (codePoint & 0x3Fu));
    } else {
        out += ByteOf(0xF0u | (codePoint >> 18u));
        out += ByteOf(0x80u | ((codePoint >> 12u) & 0x3Fu));
        out += ByteOf(0x80u | ((codePoint >> 6u) & 0x3Fu));
        out += ByteOf(0x80u | (codePoint & 0x3Fu));
    }
}

std::string ToUtf8(std::string_view cp1251Text)
{
    std::string out;
    // Cyrillic letters take two bytes each; a sign such as U+20AC takes three, and the string then
    // grows if it must.
    out.reserve(cp1251Text.size() * 2);
    for (const char byte : cp1251Text) {
        AppendUtf8(ToUnicode(byte), out);
    }
    return out;
}

std::size_t FromUtf8(std::string_view utf8Text, char substitute, std::string& out)
{
    std::size_t substituted = 0;
    out.clear();
    out.reserve(utf8Text.size());
    while (!utf8Text.empty()) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(utf8Text, codePoint);
        // A length of at least 1 makes the loop end, and the loop condition keeps DecodeUtf8 from
        // reading the front of an empty view.
        utf8Text.remove_prefix(length);
        char byte = 0;
        if (codePoint != kReplacement && FromUnicode(codePoint, byte)) {
            out += byte;
        } else {
            out += substitute;
            ++substituted;
        }
    }
    return substituted;
}

} // namespace cp1251
