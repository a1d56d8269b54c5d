/*
 * Checks how the text files of a collection are split into lines and parsed into verses, titles
 * and preface paragraphs. The parsers don't reject bad input: they keep it in the records, with
 * its line number, so that a later check can report it. The first tests parse strings held in
 * memory; the last ones write real files to a temporary directory and read them back through
 * ReadCollectionSources.
 */
#include "collection_sources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

// Drops the line numbers so that a test can compare the texts alone.
std::vector<std::string> Texts(const std::vector<SourceLine>& lines)
{
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const SourceLine& line : lines) {
        texts.push_back(line.text);
    }
    return texts;
}

TEST(SplitLines, HandlesLineEnds)
{
    struct Case {
        std::string_view content;
        std::vector<std::string> lines;
    };
    // A final line break ends the last line and doesn't open an empty one, while a second break
    // does add an empty line. A leading byte order mark is dropped, and a CR counts as part of a
    // line end only directly before LF.
    const Case cases[] = {
        {"", {}},
        {"a\nb\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\n", {"a", ""}},
        {"\xEF\xBB\xBF# 0001\n", {"# 0001"}},
        {"a\rb\n", {"a\rb"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Texts(SplitLines(c.content)), c.lines) << "content: " << c.content;
    }
    // Numbers start at 1 and empty lines count, so they match what an editor shows.
    const std::vector<SourceLine> numbered = SplitLines("x\r\n\r\ny\r\n");
    ASSERT_EQ(numbered.size(), 3u);
    EXPECT_EQ(numbered[2].number, 3);
}

TEST(ParseVerseFile, ReadsHeadersLinesAndSeparators)
{
    CollectionSources sources;
    // The verses differ in how they end: the first by an empty line, with a line of blanks after
    // it that must not count as stray text, the second directly by the next header, the third by
    // the end of the file. Line ends are mixed on purpose.
    ParseVerseFile("v.txt",
        "# 0007\r\n"
        "Первая\r\n"
        "Вторая\r\n"
        "\r\n"
        "  \r\n"
        "# 2537 +CRLF\n"
        "Раз\n"
        "Два\n"
        "# 0009\n"
        "Три\n"
        "\n"
        "\n",
        sources);
    ASSERT_EQ(sources.verses.size(), 3u);
    const VerseRecord& first = sources.verses[0];
    EXPECT_EQ(first.file, "v.txt");
    EXPECT_EQ(first.headerLine, 1);
    EXPECT_EQ(first.number, 7);
    EXPECT_FALSE(first.trailingBreak);
    EXPECT_EQ(Texts(first.lines), (std::vector<std::string>{"Первая", "Вторая"}));
    EXPECT_EQ(first.lines[1].number, 3);
    // Lines are joined by CR LF without a final one; only the +CRLF marker adds that, as in the
    // second verse.
    EXPECT_EQ(VerseText(first), "Первая\r\nВторая");

    const VerseRecord& second = sources.verses[1];
    EXPECT_EQ(second.headerLine, 6);
    EXPECT_EQ(second.number, 2537);
    EXPECT_TRUE(second.trailingBreak);
    EXPECT_EQ(VerseText(second), "Раз\r\nДва\r\n");

    // A header right after the last line still starts a new verse.
    EXPECT_EQ(sources.verses[2].number, 9);
    EXPECT_EQ(Texts(sources.verses[2].lines), std::vector<std::string>{"Три"});
    EXPECT_TRUE(sources.verses[2].textAfterEnd.empty());
    EXPECT_TRUE(sources.textBeforeFirstHeader.empty());
    EXPECT_EQ(sources.verseFiles, std::vector<std::string>{"v.txt"});
}

TEST(ParseVerseFile, KeepsWhatDoesNotFitTheFormat)
{
    // Three misfits are kept in three places: text above the first header in
    // textBeforeFirstHeader, a malformed header as a verse without a number, and text after the
    // closing blank line in that verse's textAfterEnd.
    CollectionSources sources;
    ParseVerseFile("v.txt",
        "Заголовок\n"
        "\n"
        "# 12\n"
        "Строка\n"
        "\n"
        "Потерянная строка\n",
        sources);
    ASSERT_EQ(sources.textBeforeFirstHeader.size(), 1u);
    EXPECT_EQ(sources.textBeforeFirstHeader[0].source.number, 1);
    ASSERT_EQ(sources.verses.size(), 1u);
    const VerseRecord& verse = sources.verses[0];
    EXPECT_FALSE(verse.number.has_value());
    EXPECT_EQ(verse.header, "# 12");
    EXPECT_EQ(Texts(verse.lines), std::vector<std::string>{"Строка"});
    ASSERT_EQ(verse.textAfterEnd.size(), 1u);
    EXPECT_EQ(verse.textAfterEnd[0].number, 6);
}

TEST(ParseVerseFile, AcceptsOnlyExactHeaders)
{
    struct Case {
        std::string header;
        std::optional<int> number;
        bool trailingBreak;
    };
    // The number needs exactly four digits after "# ", and the marker must match in case with
    // nothing after it. One character off leaves the number unset.
    const Case cases[] = {
        {"# 0000", 0, false},
        {"# 2537 +CRLF", 2537, true},
        {"# 12", std::nullopt, false},
        {"#0012", std::nullopt, false},
        {"# 00012", std::nullopt, false},
        {"# 0012 +crlf", std::nullopt, false},
        {"# 0012 ", std::nullopt, false},
        {"# 00a2", std::nullopt, false},
        {"# +CRLF", std::nullopt, false},
    };
    for (const Case& c : cases) {
        CollectionSources sources;
        ParseVerseFile("v.txt", c.header + "\nстрока\n", sources);
        // Even a malformed header opens a verse, so the line below it is not lost.
        ASSERT_EQ(sources.verses.size(), 1u);
        EXPECT_EQ(sources.verses[0].number, c.number) << c.header;
        EXPECT_EQ(sources.verses[0].trailingBreak, c.trailingBreak) << c.header;
    }
}

TEST(ParseTitles, TakesTheTextBetweenTheQuotes)
{
    struct Case {
        std::string line;
        std::optional<int> index;
        std::string text;
    };
    // The text runs from the quote after the two digits to the quote that ends the line, so inner
    // quotes and trailing blanks belong to it. A blank after the closing quote makes the line
    // invalid, but an empty title parses.
    const Case cases[] = {
        {"05 \"Тема\"", 5, "Тема"},
        {"23 \"Строфики вразброс \"", 23, "Строфики вразброс "},
        {"40 \"Напоследок  \"", 40, "Напоследок  "},
        {"07 \"О \"главном\"\"", 7, "О \"главном\""},
        {"08 \"\"", 8, ""},
        {"5 \"Тема\"", std::nullopt, ""},
        {"05 \"Тема", std::nullopt, ""},
        {"05 \"Тема\" ", std::nullopt, ""},
        {"05 Тема", std::nullopt, ""},
        {"ab \"Тема\"", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const std::vector<TitleRecord> titles = ParseTitles("t.txt", c.line + "\n");
        // Each line gives one record, even an empty or malformed one, which then has no index.
        ASSERT_EQ(titles.size(), 1u) << c.line;
        EXPECT_EQ(titles[0].index, c.index) << c.line;
        EXPECT_EQ(titles[0].text, c.text) << c.line;
    }
    const std::vector<TitleRecord> titles = ParseTitles("t.txt", "00 \"Один\"\r\n01 \"Два\"\r\n");
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[1].text, "Два");
    EXPECT_EQ(titles[1].source.number, 2);
    // Columns count from 1: two digits, a blank and the quote come first, so the text starts at
    // column 5.
    EXPECT_EQ(titles[1].textColumn, 5);
}

TEST(PrefaceText, JoinsParagraphsByCrLf)
{
    EXPECT_EQ(PrefaceText(SplitLines("  Один\nДва\nТри\n")), "  Один\r\nДва\r\nТри");
}

// Gives each test an empty directory of its own; the random number in its name keeps runs at the
// same time apart.
class ReadCollectionSourcesTest : public testing::Test {
protected:
    void SetUp() override
    {
        directory = std::filesystem::temp_directory_path()
            / ("collection_sources_test_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    void Write(const std::string& name, std::string_view content)
    {
        // Binary mode keeps the line ends as given on every platform. The temporary stream closes
        // at the end of the statement, so the content is on disk before the test reads it.
        std::ofstream(directory / name, std::ios::binary) << content;
    }

    std::filesystem::path directory;
};

TEST_F(ReadCollectionSourcesTest, ReadsVerseFilesInNameOrder)
{
    // Written in reverse, so the expected order can't come from the order of creation. notes.txt
    // holds a well-formed verse, yet its name keeps it out.
    Write("verses-0002-0003.txt", "# 0002\nдва\n");
    Write("verses-0000-0001.txt", "# 0000\nноль\n");
    Write("notes.txt", "# 0005\nне стих\n");
    Write("titles.txt", "00 \"Тема\"\n");
    Write("preface.txt", "Абзац\n");
    const CollectionSources sources = ReadCollectionSources(directory);
    EXPECT_TRUE(sources.readErrors.empty());
    ASSERT_EQ(sources.verses.size(), 2u);
    EXPECT_EQ(sources.verses[0].number, 0);
    EXPECT_EQ(sources.verses[0].file, (directory / "verses-0000-0001.txt").string());
    EXPECT_EQ(sources.verses[1].number, 2);
    EXPECT_EQ(sources.titles.size(), 1u);
    EXPECT_EQ(sources.paragraphs.size(), 1u);
}

TEST_F(ReadCollectionSourcesTest, ReportsMissingFiles)
{
    // The directory exists but is empty. Missing verse files are reported under the directory
    // itself, since there is no single file to name.
    const CollectionSources sources = ReadCollectionSources(directory);
    std::vector<std::string> files;
    for (const Diagnostic& error : sources.readErrors) {
        files.push_back(error.file);
        EXPECT_EQ(error.line, 0);
    }
    EXPECT_EQ(files,
        (std::vector<std::string>{
            directory.string(), (directory / "titles.txt").string(), (directory / "preface.txt").string()}));
}

} // namespace
