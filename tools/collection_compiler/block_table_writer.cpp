/*
 * Packs numbered strings into blocks of StringsPerBlock and prints the result as C++ source.
 * BuildBlockLayout filters, sorts and checks the strings, then writes one run of 16-bit units per
 * block in use and notes where each run starts. FormatBlockTable turns that layout into two arrays
 * and a StringTable that refers to them. A layout without strings can be built but not printed.
 */
#include "block_table_writer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "core/string_table.h"

namespace {

constexpr std::size_t kBlockSize = StringsPerBlock;
constexpr std::size_t kUnitsPerLine = 16;
constexpr std::size_t kOffsetsPerLine = 16;

// Blocks count from 1, so offset 0 of the table is never filled. With 16 strings to a block, id 35
// would fall in block 35 / 16 + 1 = 3. A negative id would turn into a huge number in the cast, so
// ids are checked first.
std::size_t BlockOf(int id) { return static_cast<std::size_t>(id) / kBlockSize + 1; }

void AppendHexUnit(std::uint16_t unit, std::string& out)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    out += "0x";
    // The shift runs 12, 8, 4, 0, giving four digits with leading zeros: 0x41F prints as 0x041F.
    for (unsigned shift = 16; shift != 0;) {
        shift -= 4;
        out += digits[(static_cast<unsigned>(unit) >> shift) & 0xFu];
    }
}

template <typename T, typename Append>
void AppendArray(
    std::string& out, std::string_view declaration, const std::vector<T>& values, std::size_t perLine, Append append)
{
    out += declaration;
    out += " = {";
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A new line starts at every multiple of perLine: 17 values at 16 per line break before
        // the first and the seventeenth. The comma after the last value is legal in an
        // initialiser.
        out += i % perLine == 0 ? "\n    " : " ";
        append(values[i], out);
        out += ',';
    }
    out += "\n};\n";
}

} // namespace

bool IsCppIdentifier(std::string_view text)
{
    const auto identifierChar
        = [](char c) { return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
    // all_of is true for an empty text, and front() needs a character, so the empty test comes
    // first.
    return !text.empty() && !(text.front() >= '0' && text.front() <= '9')
        && std::all_of(text.begin(), text.end(), identifierChar);
}

BlockLayout BuildBlockLayout(std::vector<TableString> strings)
{
    // Dropped before the checks, so an empty text neither opens a block nor counts as a repeat of
    // an id that also has a real text.
    std::erase_if(strings, [](const TableString& string) { return string.text.empty(); });
    std::sort(strings.begin(), strings.end(), [](const TableString& a, const TableString& b) { return a.id < b.id; });
    for (std::size_t i = 0; i < strings.size(); ++i) {
        const TableString& string = strings[i];
        if (string.id < 0) {
            throw std::invalid_argument("negative string id " + std::to_string(string.id));
        }
        // Sorting has put equal ids side by side, so comparing neighbours finds every repeat.
        if (i > 0 && strings[i - 1].id == string.id) {
            throw std::invalid_argument("string id " + std::to_string(string.id) + " given twice");
        }
        // The count goes into one 16-bit unit: 65535 units fit, 65536 do not.
        if (string.text.size() > std::numeric_limits<std::uint16_t>::max()) {
            throw std::invalid_argument("string " + std::to_string(string.id) + " is too long for a table");
        }
    }

    BlockLayout layout;
    // Block numbers index the offsets directly, so the highest block needs one entry more than its
    // number. Without strings a single -1 remains.
    const std::size_t blockCount = strings.empty() ? 1 : BlockOf(strings.back().id) + 1;
    layout.blockOffsets.assign(blockCount, -1);
    // Each pass takes the run of strings sharing a block, which is contiguous because the ids are
    // sorted. Blocks without strings are never visited and keep -1.
    for (auto first = strings.begin(); first != strings.end();) {
        const std::size_t block = BlockOf(first->id);
        const auto end
            = std::find_if(first, strings.end(), [&](const TableString& s) { return BlockOf(s.id) != block; });
        // Holds pointers into `strings`, which must not change while they are in use. A null
        // pointer marks a slot without a string.
        std::array<const std::u16string*, kBlockSize> entries{};
        for (auto it = first; it != end; ++it) {
            entries[static_cast<std::size_t>(it->id) % kBlockSize] = &it->text;
        }
        // Only the start of a block is stored, so it is the start that has to fit a 32-bit offset.
        if (layout.units.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw std::invalid_argument("string table too large");
        }
        layout.blockOffsets[block] = static_cast<std::int32_t>(layout.units.size());
        // Every slot writes its length, absent ones a 0, so a slot is found by walking over those
        // before it. A block with only "Hi" in slot 1 reads 0, 2, 'H', 'i', then zeros.
        for (const std::u16string* text : entries) {
            const std::size_t count = text == nullptr ? 0 : text->size();
            layout.units.push_back(static_cast<std::uint16_t>(count));
            if (text != nullptr) {
                layout.units.insert(layout.units.end(), text->begin(), text->end());
            }
        }
        first = end;
    }
    return layout;
}

std::string FormatBlockTable(const BlockLayout& layout, std::string_view symbol, std::string_view comment)
{
    if (!IsCppIdentifier(symbol)) {
        throw std::invalid_argument("\"" + std::string(symbol) + "\" is not a C++ identifier");
    }
    if (layout.units.empty()) {
        throw std::invalid_argument("the string table holds no string");
    }
    std::string out;
    // About 8 characters per unit ("0x0000, ") and up to 13 per offset.
    out.reserve(layout.units.size() * 8 + layout.blockOffsets.size() * 13 + 512);
    out += "// ";
    out += comment;
    // The arrays go into an unnamed namespace, so several generated tables can be linked into one
    // program although their arrays share names.
    out += "\n#include \"core/string_table.h\"\n\nnamespace {\n\n";
    AppendArray(out, "constexpr std::uint16_t kUnits[]", layout.units, kUnitsPerLine, AppendHexUnit);
    out += '\n';
    AppendArray(out, "constexpr std::int32_t kBlockOffsets[]", layout.blockOffsets, kOffsetsPerLine,
        [](std::int32_t offset, std::string& text) { text += std::to_string(offset); });
    out += "\n} // namespace\n\n";
    const std::string name(symbol);
    // A const object at namespace scope is local to its file by default; this declaration ahead of
    // the definition makes the table visible to other files.
    out += "extern const StringTable " + name + ";\n";
    out += "const StringTable " + name + " = {kUnits, kBlockOffsets, " + std::to_string(layout.blockOffsets.size())
        + "};\n";
    return out;
}
