#pragma once
// The verse window's font record and its settings text "Font", made as printf makes
// "%li,%li,%li,%li,%li,%hd,%hd,%hd,%hd,%hd,%hd,%hd,%hd,%s": five signed numbers, eight
// bytes, then the face name as the whole rest of the line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

constexpr std::uint8_t CyrillicCharSet = 204;
// In characters (code points), not bytes.
constexpr std::size_t LogFontFaceNameMax = 31;

struct LogFont {
    std::int32_t lfHeight = -13; // negative: character height in pixels; positive: cell height
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 500;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = CyrillicCharSet;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    std::string lfFaceName = "Arial Cyr"; // UTF-8

    bool operator==(const LogFont&) const = default;
};

// The first LogFontFaceNameMax characters of a face name, never cut inside a UTF-8 sequence.
std::string_view TruncateFaceName(std::string_view faceName);

// The default font gives "-13,0,0,0,500,0,0,0,204,0,0,0,0,Arial Cyr". A longer face
// name is cut as TruncateFaceName does; nothing else is checked.
std::string FormatLogFont(const LogFont& font);

// Fourteen fields separated by single commas; a number may follow blanks and a sign and
// must fit 32 bits; a byte field keeps the low 8 bits of its number. The face name is
// the rest of the text, at least one character, well-formed UTF-8 without control
// characters, cut to LogFontFaceNameMax. nullopt for anything else.
std::optional<LogFont> ParseLogFont(std::string_view text);
