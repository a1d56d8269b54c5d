/*
 * Folds the texts of a string table into one run of bytes with an offset for each start, then
 * prints both as C++ arrays. BuildFoldedTexts reads the texts out of the block layout;
 * FormatSearchText needs only its result and a symbol name. The two agree that each text carries
 * its closing zero and that one offset more than there are texts marks the end.
 */
#include "search_text_writer.h"

#include <limits>
#include <stdexcept>

#include "core/cp1251.h"
#include "core/string_table.h"

namespace {

constexpr std::size_t kStartsPerLine = 16;

// Printable ASCII as it is, everything else as a three-digit octal escape,
// which no following character can extend. '?' is escaped too, so that no
// run of the text reads as a trigraph.
void AppendLiteralByte(char byte, std::string& out)
{
    // Without the cast, bytes from 0x80 up could be negative where char is signed, and the
    // comparison and shifts would go wrong.
    const auto value = static_cast<unsigned char>(byte);
    if (value >= 0x20 && value < 0x7F && byte != '"' && byte != '\\' && byte != '?') {
        out += byte;
        return;
    }
    out += '\\';
    // Two bits, then three and three: 0xE0 is 224 = 3 * 64 + 4 * 8 + 0 and becomes \340.
    out += static_cast<char>('0' + ((value >> 6u) & 7u));
    out += static_cast<char>('0' + ((value >> 3u) & 7u));
    out += static_cast<char>('0' + (value & 7u));
}

} // namespace

FoldedTexts BuildFoldedTexts(const BlockLayout& layout, int count, int capacity)
{
    if (count < 0 || capacity < 1) {
        throw std::invalid_argument("folded texts need a count of at least 0 and a capacity of at least 1");
    }
    if (layout.blockOffsets.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::invalid_argument("string table too large");
    }
    // Only points into `layout`, which has to outlive the table; the block count was tested above
    // because it is narrowed to 32 bits here.
    const StringTable table{
        layout.units.data(), layout.blockOffsets.data(), static_cast<std::int32_t>(layout.blockOffsets.size())};
    // One buffer serves all the texts; each is copied out, folded, before the next is loaded.
    std::string buffer(static_cast<std::size_t>(capacity), '\0');
    FoldedTexts texts;
    texts.textStarts.reserve(static_cast<std::size_t>(count) + 1);
    for (int id = 0; id < count; ++id) {
        texts.textStarts.push_back(static_cast<std::int32_t>(texts.bytes.size()));
        for (const char* byte = LoadTableString(table, id, buffer.data(), capacity); *byte != '\0'; ++byte) {
            texts.bytes += cp1251::FoldCyrillicCapital(*byte);
        }
        texts.bytes += '\0';
        // Tested after each text, before the size is narrowed to 32 bits as the next start or as
        // the closing offset.
        if (texts.bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw std::invalid_argument("folded texts too large");
        }
    }
    // Text i spans textStarts[i] to textStarts[i + 1], and this entry supplies the end of the last
    // one. With a count of 0 the list is just {0}.
    texts.textStarts.push_back(static_cast<std::int32_t>(texts.bytes.size()));
    return texts;
}

std::string FormatSearchText(const FoldedTexts& texts, std::string_view symbol)
{
    if (!IsCppIdentifier(symbol)) {
        throw std::invalid_argument("\"" + std::string(symbol) + "\" is not a C++ identifier");
    }
    std::string out;
    // Mostly Cyrillic, so about four characters per byte.
    out.reserve(texts.bytes.size() * 4 + texts.textStarts.size() * 7 + 512);
    out += "#include \"core/search_text.h\"\n\nnamespace {\n\n";
    // One literal per text, its closing zero written out: the literal's own
    // terminator then follows the last text.
    out += "constexpr char kFoldedBytes[] =";
    // A single offset means no texts. The array still needs an initializer, and the empty literal
    // gives it one byte, matching the 0 + 1 asserted below.
    if (texts.textStarts.size() < 2) {
        out += "\n    \"\"";
    }
    for (std::size_t i = 0; i + 1 < texts.textStarts.size(); ++i) {
        out += "\n    \"";
        const auto first = static_cast<std::size_t>(texts.textStarts[i]);
        const auto last = static_cast<std::size_t>(texts.textStarts[i + 1]);
        // Runs up to the next start and so includes the closing zero, printed as \000. Adjacent
        // literals are joined by the compiler, with no zero added between them.
        for (std::size_t at = first; at < last; ++at) {
            AppendLiteralByte(texts.bytes[at], out);
        }
        out += '"';
    }
    // The extra byte is the terminator that the compiler adds after the joined literals.
    out += ";\nstatic_assert(sizeof kFoldedBytes == " + std::to_string(texts.bytes.size() + 1) + ");\n\n";
    out += "constexpr std::int32_t kTextStarts[] = {";
    for (std::size_t i = 0; i < texts.textStarts.size(); ++i) {
        out += i % kStartsPerLine == 0 ? "\n    " : " ";
        out += std::to_string(texts.textStarts[i]);
        out += ',';
    }
    out += "\n};\n\n} // namespace\n\n";
    const std::string name(symbol);
    // A const object at namespace scope is local to its file unless declared extern first.
    out += "extern const SearchText " + name + ";\n";
    out += "const SearchText " + name + " = {kFoldedBytes, kTextStarts};\n";
    return out;
}
