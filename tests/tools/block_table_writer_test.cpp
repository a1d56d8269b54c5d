/*
 * Checks how strings are packed into blocks of sixteen consecutive ids and how the packed arrays
 * are printed as C++ source. BuildBlockLayout turns pairs of id and text into two arrays, and
 * Lookup walks them so that what comes out can be compared with what went in. FormatBlockTable
 * takes such a layout, and its whole output is compared as one string.
 */
#include "block_table_writer.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

// Reads string `id` back the way the program does.
std::u16string Lookup(const BlockLayout& layout, int id)
{
    // Block numbers start at 1, so slot 0 belongs to no id: id 50 gives 50 / 16 + 1 = 4 and then
    // skips 50 % 16 = 2 entries.
    const auto block = static_cast<std::size_t>(id / 16 + 1);
    if (block >= layout.blockOffsets.size() || layout.blockOffsets[block] < 0) {
        return {};
    }
    auto entry = static_cast<std::size_t>(layout.blockOffsets[block]);
    for (int skip = id % 16; skip > 0; --skip) {
        // An entry is one length unit followed by that many text units; an absent string in a
        // stored block still takes a length unit of 0.
        entry += 1u + layout.units.at(entry);
    }
    std::u16string text;
    for (std::size_t i = 0; i < layout.units.at(entry); ++i) {
        text += static_cast<char16_t>(layout.units.at(entry + 1 + i));
    }
    return text;
}

TEST(BuildBlockLayout, PlacesEachStringInItsBlock)
{
    // Block 1 holds ids 0 and 15 (its last place), block 2 only id 17, block 3
    // nothing (id 40 is empty), block 4 only id 50. Given out of order.
    const std::map<int, std::u16string> strings = {{0, u"a"}, {15, u"xyz"}, {17, u"b"}, {50, u"cd"}};
    const BlockLayout layout = BuildBlockLayout({{50, u"cd"}, {17, u"b"}, {40, u""}, {0, u"a"}, {15, u"xyz"}});

    // A stored block costs sixteen length units plus its text, so block 2 starts at 16 + 1 + 3 =
    // 20 and block 4 at 20 + 17 = 37.
    EXPECT_EQ(layout.blockOffsets, (std::vector<std::int32_t>{-1, 0, 20, -1, 37}));
    EXPECT_EQ(layout.units.size(), (16u + 1 + 3) + (16u + 1) + (16u + 2));
    // Ids 64 to 79 fall in block 5, past the last offset, and must read as empty too.
    for (int id = 0; id < 80; ++id) {
        const auto found = strings.find(id);
        EXPECT_EQ(Lookup(layout, id), found == strings.end() ? u"" : found->second) << "id " << id;
    }
}

TEST(BuildBlockLayout, RejectsWhatTheLayoutCannotHold)
{
    // The length must fit one 16-bit unit, so 65535 is accepted and 65536 below is not.
    const std::u16string longest(65535, u'x');
    EXPECT_EQ(BuildBlockLayout({{3, longest}}).units.size(), 16u + longest.size());

    const std::vector<std::vector<TableString>> invalid = {
        {{-1, u"a"}},
        {{4, u"a"}, {4, u"b"}},
        {{5, std::u16string(65536, u'x')}},
    };
    for (const std::vector<TableString>& strings : invalid) {
        EXPECT_THROW(BuildBlockLayout(strings), std::invalid_argument) << "id " << strings.front().id;
    }
}

TEST(FormatBlockTable, PrintsTheArraysAndTheTable)
{
    // 16 length units plus 1 + 2 letters make 19 units, printed sixteen to a row.
    const BlockLayout layout = BuildBlockLayout({{0, u"Ё"}, {1, u"ab"}});
    EXPECT_EQ(FormatBlockTable(layout, "TestTable", "Made for a test."),
        "// Made for a test.\n"
        "#include \"core/string_table.h\"\n"
        "\n"
        "namespace {\n"
        "\n"
        "constexpr std::uint16_t kUnits[] = {\n"
        "    0x0001, 0x0401, 0x0002, 0x0061, 0x0062, 0x0000, 0x0000, 0x0000,"
        " 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,\n"
        "    0x0000, 0x0000, 0x0000,\n"
        "};\n"
        "\n"
        "constexpr std::int32_t kBlockOffsets[] = {\n"
        "    -1, 0,\n"
        "};\n"
        "\n"
        "} // namespace\n"
        "\n"
        "extern const StringTable TestTable;\n"
        "const StringTable TestTable = {kUnits, kBlockOffsets, 2};\n");
}

TEST(FormatBlockTable, RejectsBadSymbolsAndEmptyTables)
{
    const BlockLayout layout = BuildBlockLayout({{0, u"a"}});
    for (const std::string_view symbol : {"", "1Table", "my-table", "ui::Table"}) {
        EXPECT_THROW(FormatBlockTable(layout, symbol, ""), std::invalid_argument) << symbol;
    }
    EXPECT_THROW(FormatBlockTable(BuildBlockLayout({}), "Table", ""), std::invalid_argument);
}

} // namespace
