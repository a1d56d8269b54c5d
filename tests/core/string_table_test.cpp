#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "core/string_table.h"

namespace {

// A small table laid out in 16-string blocks, for cases the collection cannot show.
class FixtureTable {
public:
    explicit FixtureTable(const std::map<int, std::u16string>& strings)
    {
        const int lastBlock = strings.rbegin()->first / StringsPerBlock + 1;
        m_offsets.assign(static_cast<std::size_t>(lastBlock + 1), -1);
        for (int block = 1; block <= lastBlock; ++block) {
            const int firstId = (block - 1) * StringsPerBlock;
            if (strings.lower_bound(firstId) == strings.lower_bound(firstId + StringsPerBlock)) {
                continue;
            }
            m_offsets[static_cast<std::size_t>(block)] = static_cast<std::int32_t>(m_units.size());
            for (int id = firstId; id < firstId + StringsPerBlock; ++id) {
                const auto found = strings.find(id);
                const std::u16string text = found == strings.end() ? std::u16string() : found->second;
                m_units.push_back(static_cast<std::uint16_t>(text.size()));
                m_units.insert(m_units.end(), text.begin(), text.end());
            }
        }
        m_table = {m_units.data(), m_offsets.data(), static_cast<std::int32_t>(m_offsets.size())};
    }

    std::string Load(int id, int capacity = 500) const
    {
        std::vector<char> buffer(static_cast<std::size_t>(capacity), 'X');
        LoadTableString(m_table, id, buffer.data(), capacity);
        return buffer.data();
    }

    const StringTable& table() const { return m_table; }

private:
    std::vector<std::uint16_t> m_units;
    std::vector<std::int32_t> m_offsets;
    StringTable m_table{};
};

const FixtureTable& Fixture()
{
    // Block 1 full of gaps, block 2 absent, block 3 with its last entry only.
    static const FixtureTable table({
        {0, u"Да"},
        {1, u""},
        {7, u"Ёж — «ёж»"},
        {15, u"пятнадцать"},
        {47, u"конец"},
        {48, u"a\u263Ab\U0001F600"},
    });
    return table;
}

std::string Utf8(const std::string& cp1251Text) { return cp1251::ToUtf8(cp1251Text); }

TEST(StringTable, FindsEntriesAnywhereInABlock)
{
    const struct {
        int id;
        const char* utf8;
    } cases[] = {
        {0, "Да"},          // first entry
        {7, "Ёж — «ёж»"},   // after empty entries
        {15, "пятнадцать"}, // the last of its block: 15 entries walked
        {47, "конец"},      // a block holding only its last entry
        {1, ""},            // an entry of count 0
        {2, ""},            // an entry never written
        {20, ""},           // a block that does not exist
        {10000, ""},        // past the last block
        {-1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(Fixture().Load(c.id)), c.utf8) << c.id;
    }
}

TEST(StringTable, EachCodeUnitGivesOneByteAndUnmappableOnesTheDefaultChar)
{
    // U+263A has no Windows-1251 byte; the emoji is a surrogate pair: two units, two bytes.
    EXPECT_EQ(Fixture().Load(48), "a?b??");
}

TEST(StringTable, CutsToCapacityAndNeverWritesPastIt)
{
    const struct {
        int capacity;
        const char* utf8;
    } cases[] = {
        {1, ""},
        {2, "п"},
        {11, "пятнадцать"},
        {5, "пятн"},
    };
    for (const auto& c : cases) {
        std::array<char, 16> buffer{};
        buffer.fill('X');
        LoadTableString(Fixture().table(), 15, buffer.data(), c.capacity);
        EXPECT_EQ(Utf8(buffer.data()), c.utf8) << c.capacity;
        for (auto i = static_cast<std::size_t>(c.capacity); i < buffer.size(); ++i) {
            EXPECT_EQ(buffer[i], 'X') << "written past capacity " << c.capacity;
        }
    }
}

} // namespace
