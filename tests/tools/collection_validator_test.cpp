/*
 * Checks the rules for single verses and for a whole collection by comparing the diagnostics with
 * expected lines and message parts. The verse cases parse one small file and call CheckVerse
 * directly. The collection cases start from a generated valid collection, make one change, render
 * it to file text, parse that and pass it to ValidateCollection. Expected places are given as line
 * text and looked up in the rendered files, so a case needn't count lines itself.
 */
#include "collection_validator.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Holds only a part of the message, so a case can check the telling words without repeating the
// full sentence.
struct Expected {
    int line;
    std::string message; // a part of the message
};

void ExpectDiagnostics(const std::vector<Diagnostic>& actual, const std::vector<Expected>& expected)
{
    // The counts must match exactly, so an extra diagnostic fails the test as well as a lost one.
    // ASSERT_EQ stops only this helper, not the test that called it.
    ASSERT_EQ(actual.size(), expected.size()) << (actual.empty() ? "no diagnostic" : FormatDiagnostic(actual[0]));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].line, expected[i].line) << FormatDiagnostic(actual[i]);
        EXPECT_NE(actual[i].message.find(expected[i].message), std::string::npos)
            << FormatDiagnostic(actual[i]) << "\nexpected to contain: " << expected[i].message;
    }
}

// `count` Cyrillic letters.
std::string Text(int count)
{
    // Each letter takes two bytes in UTF-8, so a check that counted bytes instead of characters
    // would fail at the limits tested below.
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "ж";
    }
    return text;
}

// Adds no blank line at the end; a caller that puts verses one after another supplies it.
std::string Verse(std::string_view header, const std::vector<std::string>& lines)
{
    std::string text = std::string(header) + "\n";
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The cases at the limits count characters plus two for each line break: 24 + 25 + 2 = 51 is the
// shortest verse and 49 + 49 + 48 + 48 + 6 = 200 the longest. With +CRLF the final break counts
// too, so the last line may have only 46 characters: 192 + 8 = 200.
struct VerseCase {
    std::string name;
    std::string fileText;
    std::vector<Expected> expected; // empty: the verse is valid
};

// GoogleTest finds this overload by its name and parameter type and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const VerseCase& verseCase, std::ostream* out) { *out << verseCase.name; }

class VerseRules : public testing::TestWithParam<VerseCase> { };

TEST_P(VerseRules, ReportsEachBrokenRuleAtItsLine)
{
    CollectionSources sources;
    ParseVerseFile("v.txt", GetParam().fileText, sources);
    // A case must give exactly one verse, whatever is wrong with it, because only the first is
    // checked.
    ASSERT_EQ(sources.verses.size(), 1u);
    std::vector<Diagnostic> diagnostics;
    CheckVerse(sources.verses[0], diagnostics);
    ExpectDiagnostics(diagnostics, GetParam().expected);
    for (const Diagnostic& diagnostic : diagnostics) {
        EXPECT_EQ(diagnostic.file, "v.txt");
    }
}

// Line 1 is the header, the verse's lines start at line 2.
const VerseCase kVerseCases[] = {
    {"ShortestVerse", Verse("# 0001", {Text(24), Text(25)}), {}},
    {"LongestVerse", Verse("# 0001", {Text(49), Text(49), Text(48), Text(48)}), {}},
    {"LongestWithTrailingBreak", Verse("# 0001 +CRLF", {Text(49), Text(49), Text(48), Text(46)}), {}},
    {"EightLines", Verse("# 0001", std::vector<std::string>(8, Text(10))), {}},
    {"Windows1251Punctuation", Verse("# 0001", {"Её «ёлка» — №5… “да”,\xC2\xA0нет", Text(30)}), {}},
    {"TooShort", Verse("# 0001", {Text(24), Text(24)}),
        {{1, "verse 0001 has 50 characters counting each line break as two; a verse needs 51 to 200"}}},
    {"TooLong", Verse("# 0001", {Text(49), Text(49), Text(49), Text(48)}), {{1, "verse 0001 has 201 characters"}}},
    {"TrailingBreakCountsAsTwo", Verse("# 0001 +CRLF", {Text(49), Text(49), Text(48), Text(47)}),
        {{1, "verse 0001 has 201 characters"}}},
    {"NoLines", Verse("# 0001", {}), {{1, "verse 0001 has 0 lines; a verse needs 2 to 8"}}},
    {"OneLine", Verse("# 0001", {Text(49)}), {{1, "verse 0001 has 1 line;"}, {1, "has 49 characters"}}},
    {"NineLines", Verse("# 0001", std::vector<std::string>(9, Text(10))), {{1, "verse 0001 has 9 lines"}}},
    {"LineTooLong", Verse("# 0001", {Text(30), Text(50)}),
        {{3, "line has 50 characters; a verse line may have at most 49"}}},
    {"NotInWindows1251", Verse("# 0001", {Text(30), "жé" + Text(29)}),
        {{3, "character U+00E9 \"é\" at column 2 is not in Windows-1251"}}},
    {"OutsideTheBasicPlane", Verse("# 0001", {Text(30), "жж\xF0\x9F\x98\x80" + Text(28)}), {{3, "U+1F600"}}},
    {"Tab", Verse("# 0001", {"жж\tж" + Text(27), Text(30)}), {{2, "control character U+0009 at column 3"}}},
    {"CarriageReturnInsideLine", Verse("# 0001", {Text(30), "жж\rж" + Text(27)}), {{3, "control character U+000D"}}},
    {"C1Control", Verse("# 0001", {Text(30), "жж\xC2\x85" + Text(28)}), {{3, "control character U+0085"}}},
    {"MalformedByte", Verse("# 0001", {Text(30), "жж\xFF" + Text(28)}),
        {{3, "malformed UTF-8 (byte 0xFF) at column 3"}}},
    {"TruncatedSequence", Verse("# 0001", {Text(30), Text(30) + "\xD0"}), {{3, "malformed UTF-8 (byte 0xD0)"}}},
    {"OverlongSequenceReportedOnce", Verse("# 0001", {Text(30), "\xC0\xAF" + Text(30)}),
        {{3, "malformed UTF-8 (byte 0xC0) at column 1"}}},
    {"HeaderWithoutBlank", Verse("#0001", {Text(30), Text(30)}),
        {{1, "verse header \"#0001\" is not \"# NNNN\" or \"# NNNN +CRLF\""}}},
    {"HeaderWithThreeDigits", Verse("# 001", {Text(30), Text(30)}), {{1, "verse header \"# 001\""}}},
    {"HeaderWithMisspeltMarker", Verse("# 0001 +crlf", {Text(30), Text(30)}), {{1, "verse header \"# 0001 +crlf\""}}},
    {"BlankLineInsideVerse", Verse("# 0001", {Text(30), Text(30), "", Text(30)}),
        {{5, "text after the blank line that ends verse 0001; a verse cannot contain a blank line"}}},
};

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, VerseRules, testing::ValuesIn(kVerseCases),
    [](const testing::TestParamInfo<VerseCase>& param) { return param.param.name; });

// A collection that meets every rule, as the text of its files.
struct CollectionText {
    std::vector<std::string> verses; // one block per verse, header first
    std::vector<std::string> titleLines;
    std::vector<std::string> paragraphs;
};

// Four letters spelling n, so that every generated verse has its own letters.
std::string Spelled(int n)
{
    static const char* const kDigits[] = {"а", "б", "в", "г", "д", "е", "ж", "з", "к", "л"};
    std::string text;
    // Goes from the thousands down to the ones, so 2537 gives "вегз" and 3 gives "аааг". Results
    // are distinct for 0 to 9999; higher digits would be dropped.
    for (int divisor = 1000; divisor > 0; divisor /= 10) {
        text += kDigits[n / divisor % 10];
    }
    return text;
}

std::string Padded(int n, int digits)
{
    std::string text = std::to_string(n);
    // n must not be negative or have more than `digits` digits, as the unsigned subtraction would
    // wrap around. Padded(7, 4) gives "0007".
    return std::string(static_cast<std::size_t>(digits) - text.size(), '0') + text;
}

std::string GeneratedVerse(int n)
{
    // 17 + 37 characters and 2 for the line break make 56, inside the limits of 51 to 200, and
    // both lines stay under 49.
    return Verse("# " + Padded(n, 4), {"Строка номер " + Spelled(n), "и вторая строка, чуть длиннее первой."});
}

// The title text starts at column 5, so the sixth character of "Тема é" is reported at column 10.
std::string TitleLine(int index, std::string_view title)
{
    return Padded(index, 2) + " \"" + std::string(title) + "\"";
}

CollectionText ValidCollection()
{
    // Uses the exact counts the rules ask for: verses 0000 to 2537, titles 00 to 41 and seven
    // paragraphs. Any other count would bring diagnostics into each collection case.
    CollectionText text;
    for (int n = 0; n < 2538; ++n) {
        text.verses.push_back(GeneratedVerse(n));
    }
    for (int i = 0; i < 42; ++i) {
        text.titleLines.push_back(TitleLine(i, "Тема " + Spelled(i)));
    }
    for (int i = 0; i < 7; ++i) {
        text.paragraphs.push_back("  Абзац " + Spelled(i) + " предисловия.");
    }
    return text;
}

// Puts `after` behind the last part as well, so each part ends in the same way.
std::string Concatenated(const std::vector<std::string>& parts, std::string_view after)
{
    std::string text;
    for (const std::string& part : parts) {
        text += part + std::string(after);
    }
    return text;
}

struct CollectionFiles {
    std::string verses;
    std::string titles;
    std::string preface;
};

CollectionFiles Render(const CollectionText& text)
{
    // A verse block already ends with a line break, so the added one makes the blank line that
    // closes the verse. Titles and paragraphs have no break of their own and become one line each.
    return {Concatenated(text.verses, "\n"), Concatenated(text.titleLines, "\n"), Concatenated(text.paragraphs, "\n")};
}

// Fills the file names along with the parsed content, because diagnostics about a whole file or
// about titles and paragraphs need a name to report.
CollectionSources Parse(const CollectionFiles& files)
{
    CollectionSources sources;
    ParseVerseFile("verses.txt", files.verses, sources);
    sources.titlesFile = "titles.txt";
    sources.titles = ParseTitles(sources.titlesFile, files.titles);
    sources.prefaceFile = "preface.txt";
    sources.paragraphs = SplitLines(files.preface);
    return sources;
}

struct Place {
    std::string file;
    std::optional<std::string> lineText; // the whole line pointed at; nothing for the file as a whole
    std::string message;                 // a part of the message
};

// Returns the first line equal to the wanted text, so a case must point at text that is unique in
// its file. Without a text the result is 0, the line number used for a file as a whole.
int LineOf(const CollectionFiles& files, const Place& place)
{
    if (!place.lineText) {
        return 0;
    }
    const std::string& content = place.file == "verses.txt" ? files.verses
        : place.file == "titles.txt"                        ? files.titles
                                                            : files.preface;
    for (const SourceLine& line : SplitLines(content)) {
        if (line.text == *place.lineText) {
            return line.number;
        }
    }
    // Fails the test here, so that a mistyped expectation isn't taken for a wrong diagnostic.
    ADD_FAILURE() << "no line \"" << *place.lineText << "\" in " << place.file;
    return -1;
}

struct CollectionCase {
    std::string name;
    // Receives a fresh valid collection. Removing an element shifts the later ones, so changes by
    // index come before an erase at a lower index.
    std::function<void(CollectionText&)> change;
    std::vector<Place> expected;
};

void PrintTo(const CollectionCase& collectionCase, std::ostream* out) { *out << collectionCase.name; }

// The instantiation prefix turns this suite into Cases/CollectionRules, so the plain TEST cases
// can use the same name without a clash of fixtures.
class CollectionRules : public testing::TestWithParam<CollectionCase> { };

TEST(CollectionRules, AcceptValidCollection)
{
    // The base case for all the others: since the unchanged collection gives no diagnostic,
    // whatever a case reports comes from its change.
    EXPECT_TRUE(ValidateCollection(Parse(Render(ValidCollection()))).empty());
}

TEST_P(CollectionRules, ReportWhatIsWrongAndWhere)
{
    CollectionText text = ValidCollection();
    GetParam().change(text);
    // The same rendered text is parsed and searched for the expected lines, so both sides count
    // lines alike.
    const CollectionFiles files = Render(text);
    const std::vector<Diagnostic> diagnostics = ValidateCollection(Parse(files));
    std::vector<Expected> expected;
    for (const Place& place : GetParam().expected) {
        expected.push_back({LineOf(files, place), place.message});
    }
    ExpectDiagnostics(diagnostics, expected);
    // Bounded by both sizes, because this loop still runs after ExpectDiagnostics has stopped at a
    // wrong count.
    for (std::size_t i = 0; i < diagnostics.size() && i < expected.size(); ++i) {
        EXPECT_EQ(diagnostics[i].file, GetParam().expected[i].file);
    }
}

// A generated verse n has its header on line 4n + 1 of verses.txt.
const CollectionCase kCollectionCases[] = {
    {"MissingVerse", [](CollectionText& t) { t.verses.erase(t.verses.begin() + 5); },
        {{"verses.txt", "# 0006", "verse 0005 is missing before verse 0006"}}},
    {"MissingVerses", [](CollectionText& t) { t.verses.erase(t.verses.begin() + 5, t.verses.begin() + 8); },
        {{"verses.txt", "# 0008", "verses 0005 to 0007 are missing before verse 0008"}}},
    {"MissingLastVerse", [](CollectionText& t) { t.verses.pop_back(); },
        {{"verses.txt", "# 2536", "verse 2537 is missing after verse 2536"}}},
    // Also: the diagnostics come in line order, whichever rule found them.
    {"RepeatedNumber",
        [](CollectionText& t) {
            t.verses[10]
                = Verse("# 0009 +CRLF", {"Строка номер " + Spelled(10), "и вторая строка, чуть длиннее первой."});
            t.verses.erase(t.verses.begin() + 2);
        },
        {{"verses.txt", "# 0003", "verse 0002 is missing before verse 0003"},
            {"verses.txt", "# 0009 +CRLF", "verse number 0009 is used twice; first at verses.txt:33"},
            {"verses.txt", "# 0011", "verse 0010 is missing before verse 0011"}}},
    {"NumberBeyondTheCollection",
        [](CollectionText& t) {
            // The text is unlike the generated verses, so that only the number is reported and not
            // a repeated verse as well.
            t.verses.push_back(Verse("# 2538", {"Лишний стих в самом конце,", "всей этой книги, без номера."}));
        },
        {{"verses.txt", "# 2538", "verse number 2538 is outside 0000 to 2537"}}},
    {"NearCopy",
        [](CollectionText& t) {
            t.verses[100] = Verse("# 0100", {"СТРОКА — НОМЕР ааа-г, и вторая", "строка... Чуть длиннёе первой!"});
        },
        {{"verses.txt", "# 0100", "verse 0100 repeats verse 0003 (verses.txt:13)"}}},
    {"TextBeforeFirstHeader", [](CollectionText& t) { t.verses[0].insert(0, "Заголовок\n\n"); },
        {{"verses.txt", "Заголовок", "text before the first verse header"}}},
    {"BrokenVerseInsideCollection",
        [](CollectionText& t) {
            // The tab replaces the blank after the six letters of the first word, hence column 7.
            t.verses[7] = Verse("# 0007", {"Строка\tномер " + Spelled(7), "и вторая строка, чуть длиннее первой."});
        },
        {{"verses.txt", "Строка\tномер " + Spelled(7), "control character U+0009 at column 7"}}},
    {"MissingTitle", [](CollectionText& t) { t.titleLines.erase(t.titleLines.begin() + 17); },
        {{"titles.txt", TitleLine(18, "Тема " + Spelled(18)), "title 17 is missing before title 18"}}},
    {"TitleTooShort", [](CollectionText& t) { t.titleLines[3] = TitleLine(3, "Тема"); },
        {{"titles.txt", TitleLine(3, "Тема"), "title 03 has 4 characters; a title needs 5 to 75"}}},
    {"TitleTooLong", [](CollectionText& t) { t.titleLines[4] = TitleLine(4, Text(76)); },
        {{"titles.txt", TitleLine(4, Text(76)), "title 04 has 76 characters"}}},
    {"TitleOutsideWindows1251", [](CollectionText& t) { t.titleLines[5] = TitleLine(5, "Тема é"); },
        {{"titles.txt", TitleLine(5, "Тема é"), "character U+00E9 \"é\" at column 10 is not in Windows-1251"}}},
    {"TitleWithoutQuotes", [](CollectionText& t) { t.titleLines[6] = "06 Тема без кавычек"; },
        {{"titles.txt", "06 Тема без кавычек", "title line is not NN \"TITLE\""},
            {"titles.txt", TitleLine(7, "Тема " + Spelled(7)), "title 06 is missing before title 07"}}},
    {"RepeatedTitleIndex", [](CollectionText& t) { t.titleLines[8] = TitleLine(7, "Тема повтор"); },
        {{"titles.txt", TitleLine(7, "Тема повтор"), "title number 07 is used twice; first at titles.txt:8"},
            {"titles.txt", TitleLine(9, "Тема " + Spelled(9)), "title 08 is missing before title 09"}}},
    {"TitleBeyondTheTopics", [](CollectionText& t) { t.titleLines.push_back(TitleLine(42, "Лишняя тема")); },
        {{"titles.txt", TitleLine(42, "Лишняя тема"), "title number 42 is outside 00 to 41"}}},
    {"NoTitles", [](CollectionText& t) { t.titleLines.clear(); },
        {{"titles.txt", std::nullopt, "titles 00 to 41 are missing"}}},
    {"TooFewParagraphs", [](CollectionText& t) { t.paragraphs.pop_back(); },
        {{"preface.txt", "  Абзац " + Spelled(5) + " предисловия.",
            "the preface has 6 paragraphs; it needs exactly 7, one per line"}}},
    {"TooManyParagraphs", [](CollectionText& t) { t.paragraphs.push_back("Лишний абзац."); },
        {{"preface.txt", "Лишний абзац.", "the preface has 8 paragraphs"}}},
    {"EmptyParagraph", [](CollectionText& t) { t.paragraphs[2].clear(); },
        {{"preface.txt", "", "empty preface paragraph"}}},
    {"ParagraphOutsideWindows1251", [](CollectionText& t) { t.paragraphs[4] += " \xE2\x9C\x93"; },
        {{"preface.txt", "  Абзац " + Spelled(4) + " предисловия. \xE2\x9C\x93", "character U+2713"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CollectionRules, testing::ValuesIn(kCollectionCases),
    [](const testing::TestParamInfo<CollectionCase>& param) { return param.param.name; });

// Empty titles alone would be reported as missing, as in the NoTitles case. The read error for the
// same file must suppress that, so the user sees one cause and not its consequence too.
TEST(CollectionRules, UnreadableFileIsReportedOnce)
{
    CollectionSources sources = Parse(Render(ValidCollection()));
    sources.titles.clear();
    sources.readErrors.push_back({"titles.txt", 0, "file is missing"});
    ExpectDiagnostics(ValidateCollection(sources), {{0, "file is missing"}});
}

} // namespace
