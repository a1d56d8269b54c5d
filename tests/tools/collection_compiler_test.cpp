/*
 * Checks that verses, preface and titles end up in one list of UTF-16 strings, each under its own
 * id and with CR LF between lines.
 */
#include "collection_compiler.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(CollectionStrings, GivesEachTextItsIdAsUtf16)
{
    CollectionSources sources;
    ParseVerseFile("v.txt", "# 0000\nЁж,\n«два»\n\n# 2537 +CRLF\nа\nб\n", sources);
    sources.titles = ParseTitles("t.txt", "00 \"Тема \"\n41 \"Конец\"\n");
    sources.paragraphs = SplitLines("  Один\nДва\n");

    std::vector<TableString> strings = CollectionStrings(sources);
    std::sort(strings.begin(), strings.end(), [](const TableString& a, const TableString& b) { return a.id < b.id; });
    // Verses keep their number as id, the preface is a single string, and title i gets 10898 + i,
    // so title 41 becomes 10939.
    const std::vector<std::pair<int, std::u16string>> expected = {
        {0, u"Ёж,\r\n«два»"},
        {2537, u"а\r\nб\r\n"},
        {10774, u"  Один\r\nДва"},
        {10898, u"Тема "},
        {10939, u"Конец"},
    };
    ASSERT_EQ(strings.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(strings[i].id, expected[i].first);
        EXPECT_TRUE(strings[i].text == expected[i].second) << "id " << expected[i].first;
    }
}

} // namespace
