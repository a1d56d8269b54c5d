// The "Font" reader on any text, and the writer on any font record: whatever one of
// them accepts, the other gives back unchanged.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/log_font.h"
#include "formats/utf8_text.h"
#include "fuzz_check.h"

namespace {

// A refused text ends the check at once. For an accepted one, the length check comes before the
// round trip, so a name the writer would cut is reported as too long and not as a failed
// rereading.
void CheckRead(std::string_view text)
{
    const auto font = ParseLogFont(text);
    if (!font) {
        return;
    }
    const std::string& face = font->lfFaceName;
    FuzzCheck(!face.empty() && utf8_text::IsCleanText(face), "a read face name is clean text");
    FuzzCheck(TruncateFaceName(face) == face, "a read face name is within its length");
    // Both sides are optionals, so this fails when the reader refuses the written text as well as
    // when a field differs.
    FuzzCheck(ParseLogFont(FormatLogFont(*font)) == font, "a read font writes back to the same font");
}

// Builds a record with arbitrary field values. Once the input runs out, ConsumeIntegral gives the
// lowest value of the type, so an empty input still fills the record: lfHeight -2147483648,
// lfItalic 0, an empty face name.
void CheckWritten(FuzzedDataProvider& provider)
{
    LogFont font;
    font.lfHeight = provider.ConsumeIntegral<std::int32_t>();
    font.lfWidth = provider.ConsumeIntegral<std::int32_t>();
    font.lfEscapement = provider.ConsumeIntegral<std::int32_t>();
    font.lfOrientation = provider.ConsumeIntegral<std::int32_t>();
    font.lfWeight = provider.ConsumeIntegral<std::int32_t>();
    font.lfItalic = provider.ConsumeIntegral<std::uint8_t>();
    font.lfUnderline = provider.ConsumeIntegral<std::uint8_t>();
    font.lfStrikeOut = provider.ConsumeIntegral<std::uint8_t>();
    font.lfCharSet = provider.ConsumeIntegral<std::uint8_t>();
    font.lfOutPrecision = provider.ConsumeIntegral<std::uint8_t>();
    font.lfClipPrecision = provider.ConsumeIntegral<std::uint8_t>();
    font.lfQuality = provider.ConsumeIntegral<std::uint8_t>();
    font.lfPitchAndFamily = provider.ConsumeIntegral<std::uint8_t>();
    // Has to stay the last draw, since it takes all bytes that are left; they may hold zero bytes
    // or broken UTF-8.
    font.lfFaceName = provider.ConsumeRemainingBytesAsString();

    const auto read = ParseLogFont(FormatLogFont(font));
    // The writer cuts the face name and checks nothing else; the reader refuses an
    // empty or unclean one.
    const std::string_view kept = TruncateFaceName(font.lfFaceName);
    if (kept.empty() || !utf8_text::IsCleanText(kept)) {
        FuzzCheck(!read, "a written font with an unusable face name does not read back");
        return;
    }
    // The expected record differs from the drawn one in the face name alone; the numbers must come
    // back exactly, even at the ends of their ranges.
    font.lfFaceName = kept;
    FuzzCheck(read == font, "a written font reads back as written, face name cut");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckRead(std::string_view(reinterpret_cast<const char*>(data), size));
    FuzzedDataProvider provider(data, size);
    CheckWritten(provider);
    return 0;
}
