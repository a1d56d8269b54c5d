/*
 * Turns a font record into one comma-separated line of text and back. Writing emits the five
 * words, then the eight bytes, then the shortened face name; reading takes the thirteen numbers in
 * one loop into 64-bit slots and only afterwards narrows them into the record. Both directions
 * depend on the same field order, so a change to one needs the same change in the other, and both
 * cut the face name through one helper.
 */
#include "log_font.h"

#include <array>
#include <charconv>

#include "decimal.h"
#include "utf8_text.h"

namespace {

constexpr std::size_t kNumberFields = 13;
constexpr std::size_t kWordFields = 5;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

template <typename Number> void AppendNumber(std::string& out, Number value)
{
    // Sixteen characters hold the longest value passed here, -2147483648 with its 11, so the
    // result's error code need not be looked at.
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

// The low 8 bits, as storing a short into a byte keeps them: 300 is 44, -1 is 255.
std::uint8_t LowByte(std::int64_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

} // namespace

std::string_view TruncateFaceName(std::string_view faceName)
{
    return utf8_text::FirstCodePoints(faceName, LogFontFaceNameMax);
}

std::string FormatLogFont(const LogFont& font)
{
    const std::int32_t words[] = {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight};
    const std::uint8_t bytes[] = {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet,
        font.lfOutPrecision, font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily};
    std::string text;
    text.reserve(64 + font.lfFaceName.size());
    for (const std::int32_t value : words) {
        AppendNumber(text, value);
        text += ',';
    }
    for (const std::uint8_t value : bytes) {
        AppendNumber(text, unsigned{value});
        text += ',';
    }
    text += TruncateFaceName(font.lfFaceName);
    return text;
}

std::optional<LogFont> ParseLogFont(std::string_view text)
{
    std::array<std::int64_t, kNumberFields> values{};
    std::size_t pos = 0;
    for (std::int64_t& value : values) {
        while (pos < text.size() && IsBlank(text[pos])) {
            ++pos;
        }
        const auto number = decimal::Read(text, pos, decimal::Sign::PlusOrMinus);
        // The thirteenth number needs its comma too, so a text that stops after the numbers is
        // refused here.
        if (!number || !decimal::FitsInt32(*number) || pos >= text.size() || text[pos] != ',') {
            return std::nullopt;
        }
        value = *number;
        ++pos;
    }
    // A face name never holds a control character; refusing them also keeps a garbled
    // entry from reaching the font machinery.
    const std::string_view face = text.substr(pos);
    // The whole rest is checked before it is cut, so a bad byte past the 31st character still
    // refuses the text.
    if (face.empty() || !utf8_text::IsCleanText(face)) {
        return std::nullopt;
    }
    const auto word = [&values](std::size_t i) { return static_cast<std::int32_t>(values[i]); };
    // Byte fields start after the five words: byte(3), the character set, is values[8].
    const auto byte = [&values](std::size_t i) { return LowByte(values[kWordFields + i]); };
    LogFont font;
    font.lfHeight = word(0);
    font.lfWidth = word(1);
    font.lfEscapement = word(2);
    font.lfOrientation = word(3);
    font.lfWeight = word(4);
    font.lfItalic = byte(0);
    font.lfUnderline = byte(1);
    font.lfStrikeOut = byte(2);
    font.lfCharSet = byte(3);
    font.lfOutPrecision = byte(4);
    font.lfClipPrecision = byte(5);
    font.lfQuality = byte(6);
    font.lfPitchAndFamily = byte(7);
    font.lfFaceName = TruncateFaceName(face);
    return font;
}
