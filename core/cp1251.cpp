#include "cp1251.h"

#include <array>

namespace cp1251 {
namespace {

// Code points of bytes 0x80 to 0xBF; 0 marks the undefined byte 0x98.
// Bytes 0xC0 to 0xFF are the contiguous letters U+0410 to U+044F.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, //
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, //
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, //
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, //
};

constexpr char32_t kCyrillicCapitalA = 0x0410;
constexpr char32_t kCyrillicSmallYa = 0x044F;
constexpr unsigned kFirstLetterByte = 0xC0;
constexpr char32_t kReplacement = 0xFFFD;

char ByteOf(unsigned value) { return static_cast<char>(static_cast<unsigned char>(value)); }

} // namespace

bool FromUnicode(char32_t codePoint, char& byte)
{
    if (codePoint < 0x80) {
        byte = ByteOf(codePoint);
        return true;
    }
    if (codePoint >= kCyrillicCapitalA && codePoint <= kCyrillicSmallYa) {
        byte = ByteOf(codePoint - kCyrillicCapitalA + kFirstLetterByte);
        return true;
    }
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] != 0 && kUpperHalf[i] == codePoint) {
            byte = ByteOf(0x80 + static_cast<unsigned>(i));
            return true;
        }
    }
    return false;
}

char32_t ToUnicode(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x80) {
        return value;
    }
    if (value >= kFirstLetterByte) {
        return kCyrillicCapitalA + (value - kFirstLetterByte);
    }
    const char16_t unit = kUpperHalf[value - 0x80u];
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
