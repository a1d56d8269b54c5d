/*
 * Checks the records read from the source files against the collection's rules and returns the
 * complaints as one list sorted by place. ValidateCollection starts that list with the read
 * errors, passes it through the checks, which append to it, and sorts it at the end. A broken rule
 * stops none of the later checks, so a single run gathers the complaints of them all. Lengths and
 * columns are measured in decoded characters, not bytes. Verses and titles share one numbering
 * check, which sees them as plain number, file and line.
 */
#include "collection_validator.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "core/cp1251.h"
#include "core/verse_store.h"

namespace {

// Limits the collection keeps to; the program lays its texts out for them.
constexpr int kMinVerseLength = 51;
// Counts the whole text with its line breaks. Eight full lines would come to 8 * 49 + 7 * 2 = 406
// characters, so a verse can keep both line limits and still break this one.
constexpr int kMaxVerseLength = 200;
constexpr std::size_t kMinVerseLines = 2;
constexpr std::size_t kMaxVerseLines = 8;
constexpr int kMaxLineLength = 49;
constexpr int kMinTitleLength = 5;
constexpr int kMaxTitleLength = 75;
constexpr int kParagraphCount = 7;

constexpr int kVerseNumberDigits = 4;
constexpr int kTitleIndexDigits = 2;
constexpr char32_t kReplacement = 0xFFFD;

std::string Padded(int value, int digits)
{
    std::string text = std::to_string(value);
    // Padded(7, 4) gives "0007"; a number that is already long enough stays whole. Negative values
    // are left alone because the zeros would land in front of the minus sign.
    if (value >= 0 && text.size() < static_cast<std::size_t>(digits)) {
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    }
    return text;
}

// "1 line", "2 lines".
std::string Quantity(std::size_t count, std::string_view noun)
{
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

// Upper-case hexadecimal, at least `digits` digits.
std::string Hex(unsigned value, std::size_t digits)
{
    std::string text;
    // Digits come out lowest first, hence the insertion at the front. The body runs at least once,
    // so 0 yields "0" before the padding; Hex(0x451, 4) builds "1", "51", "451" and ends as
    // "0451".
    do {
        text.insert(text.begin(), "0123456789ABCDEF"[value % 16]);
        value /= 16;
    } while (value != 0);
    if (text.size() < digits) {
        text.insert(0, digits - text.size(), '0');
    }
    return text;
}

std::string CodePointName(char32_t codePoint) { return "U+" + Hex(static_cast<unsigned>(codePoint), 4); }

std::string Location(const std::string& file, int line) { return file + ":" + std::to_string(line); }

// Covers the control ranges below the blank and from 0x7F to 0x9F. A tab is among them and is
// reported, while the no-break space 0xA0 is not.
bool IsControl(char32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0); }

// Checks that every character of `text` can be shown by the program; returns
// the number of characters. Columns count characters from `firstColumn`.
int CheckCharacters(
    const std::string& file, int line, std::string_view text, int firstColumn, std::vector<Diagnostic>& diagnostics)
{
    int count = 0;
    bool malformedSeen = false;
    while (!text.empty()) {
        char32_t codePoint = 0;
        const std::size_t length = cp1251::DecodeUtf8(text, codePoint);
        // Computed before `count` grows, so the first character stands at `firstColumn` itself. A
        // title text that starts in column 5 has its third character in column 7.
        const std::string column = std::to_string(firstColumn + count);
        // Only FromUnicode's yes or no matters here; the converted byte is not used.
        char byte = 0;
        // A properly written U+FFFD takes three bytes in UTF-8, so together with a length of 1 it
        // marks a byte that did not decode. The three-byte form goes on to the Windows-1251 check
        // like other characters.
        if (codePoint == kReplacement && length == 1) {
            // The bytes after a broken sequence would only repeat the complaint.
            if (!malformedSeen) {
                const auto value = static_cast<unsigned char>(text.front());
                diagnostics.push_back(
                    {file, line, "malformed UTF-8 (byte 0x" + Hex(value, 2) + ") at column " + column});
                // Holds for the rest of this call, that is, for one line of text. Later broken
                // bytes are still stepped over and counted, so the columns after them and the
                // returned length include them.
                malformedSeen = true;
            }
        } else if (IsControl(codePoint)) {
            diagnostics.push_back(
                {file, line, "control character " + CodePointName(codePoint) + " at column " + column});
        } else if (!cp1251::FromUnicode(codePoint, byte)) {
            diagnostics.push_back({file, line,
                "character " + CodePointName(codePoint) + " \"" + std::string(text.substr(0, length)) + "\" at column "
                    + column + " is not in Windows-1251"});
        }
        // The loop ends only because DecodeUtf8 consumes at least one byte of a non-empty text.
        text.remove_prefix(length);
        ++count;
    }
    return count;
}

// Counts in the same unit as CheckCharacters but reports nothing, so the joined text of a verse
// can be measured without repeating the complaints already made for its lines.
int CountCharacters(std::string_view text)
{
    int count = 0;
    while (!text.empty()) {
        char32_t codePoint = 0;
        text.remove_prefix(cp1251::DecodeUtf8(text, codePoint));
        ++count;
    }
    return count;
}

std::string VerseName(const VerseRecord& verse)
{
    return verse.number ? "verse " + Padded(*verse.number, kVerseNumberDigits) : "the verse";
}

// Lower case letters only, with ё read as е, so that copies differing in case,
// punctuation, spacing or line breaks compare equal.
char32_t FoldLetter(char32_t c)
{
    // Returns 0 for whatever is not a letter of the folded alphabet; LettersOf relies on that to
    // drop it.
    if (c >= 'A' && c <= 'Z') {
        return c + 0x20;
    }
    if (c >= 'a' && c <= 'z') {
        return c;
    }
    if (c >= 0x0410 && c <= 0x042F) {
        // Capitals А to Я lie 0x20 below their small letters: 0x0410 becomes 0x0430.
        c += 0x20;
    } else if (c >= 0x0400 && c <= 0x040F) {
        // The second block of capitals lies 0x50 below its small letters: Ё, 0x0401, becomes
        // 0x0451.
        c += 0x50;
    } else if (c == 0x0490) {
        c = 0x0491;
    }
    // Has to follow the case step, so that a capital Ё, by now 0x0451, also ends as е, 0x0435.
    if (c == 0x0451) {
        return 0x0435;
    }
    const bool cyrillic = (c >= 0x0430 && c <= 0x045F) || c == 0x0491;
    return cyrillic ? c : 0;
}

// Reduces a text to its key for comparison: "Ёлка, 2!" becomes "елка". Digits go as well, so two
// texts that differ only in a digit have the same key.
std::u32string LettersOf(std::string_view text)
{
    std::u32string letters;
    while (!text.empty()) {
        char32_t codePoint = 0;
        text.remove_prefix(cp1251::DecodeUtf8(text, codePoint));
        if (const char32_t letter = FoldLetter(codePoint)) {
            letters += letter;
        }
    }
    return letters;
}

// The part of a verse or title record that numbering needs, so that CheckNumbering can serve both.
struct NumberedPlace {
    int number;
    std::string file;
    int line;
};

struct NumberNames {
    std::string_view singular;
    std::string_view plural;
    int digits;
};

// Reports one run of missing numbers, `first` to `last` inclusive, as a single complaint. With 5
// and 6 missing and 7 in use it reads "verses 0005 to 0006 are missing before verse 0007" and
// points at verse 0007.
void ReportMissing(int first, int last, const std::vector<const NumberedPlace*>& firstPlace,
    const std::string& fallbackFile, const NumberNames& names, std::vector<Diagnostic>& diagnostics)
{
    const std::string what = first == last
        ? std::string(names.singular) + " " + Padded(first, names.digits) + " is missing"
        : std::string(names.plural) + " " + Padded(first, names.digits) + " to " + Padded(last, names.digits)
            + " are missing";
    // Point at the neighbour the missing ones belong next to.
    const auto count = static_cast<int>(firstPlace.size());
    // CheckNumbering passes runs that reach as far as they can, so the number after `last` is
    // either in use or past the end. The following neighbour is preferred; the one before `first`
    // is taken only for a run at the very end.
    for (int number = last + 1; number < count; ++number) {
        if (const NumberedPlace* place = firstPlace[static_cast<std::size_t>(number)]) {
            diagnostics.push_back({place->file, place->line,
                what + " before " + std::string(names.singular) + " " + Padded(number, names.digits)});
            return;
        }
    }
    for (int number = first - 1; number >= 0; --number) {
        if (const NumberedPlace* place = firstPlace[static_cast<std::size_t>(number)]) {
            diagnostics.push_back({place->file, place->line,
                what + " after " + std::string(names.singular) + " " + Padded(number, names.digits)});
            return;
        }
    }
    diagnostics.push_back({fallbackFile, 0, what});
}

// Each number 0 to count - 1 must be used exactly once. Missing numbers with no
// neighbour to point at are reported against `fallbackFile` as a whole.
void CheckNumbering(const std::vector<NumberedPlace>& places, int count, const NumberNames& names,
    const std::string& fallbackFile, std::vector<Diagnostic>& diagnostics)
{
    // Indexed by number, with null for a number not seen yet. The entries point into `places`,
    // which therefore must not change while this table is in use.
    std::vector<const NumberedPlace*> firstPlace(static_cast<std::size_t>(count), nullptr);
    for (const NumberedPlace& place : places) {
        if (place.number < 0 || place.number >= count) {
            diagnostics.push_back({place.file, place.line,
                std::string(names.singular) + " number " + Padded(place.number, names.digits) + " is outside "
                    + Padded(0, names.digits) + " to " + Padded(count - 1, names.digits)});
            continue;
        }
        // A reference to the table's slot, so that the assignment below records the place in the
        // table.
        const NumberedPlace*& first = firstPlace[static_cast<std::size_t>(place.number)];
        if (first != nullptr) {
            // The slot keeps its first holder, so a third use is also reported against the first,
            // not against the second.
            diagnostics.push_back({place.file, place.line,
                std::string(names.singular) + " number " + Padded(place.number, names.digits)
                    + " is used twice; first at " + Location(first->file, first->line)});
        } else {
            first = &place;
        }
    }
    for (int number = 0; number < count; ++number) {
        if (firstPlace[static_cast<std::size_t>(number)] != nullptr) {
            continue;
        }
        int last = number;
        // Stretches the run over neighbouring gaps. With a count of 4 and only 0 and 3 in use,
        // `number` is 1 and `last` becomes 2, which gives one complaint instead of two.
        while (last + 1 < count && firstPlace[static_cast<std::size_t>(last + 1)] == nullptr) {
            ++last;
        }
        ReportMissing(number, last, firstPlace, fallbackFile, names, diagnostics);
        // The loop's own increment then continues right behind the run.
        number = last;
    }
}

void CheckVerseNumbers(const CollectionSources& sources, std::vector<Diagnostic>& diagnostics)
{
    // Without a verse file there is also no front() to name as the fallback below.
    if (sources.verseFiles.empty()) {
        return; // already a read error
    }
    std::vector<NumberedPlace> places;
    for (const VerseRecord& verse : sources.verses) {
        // A verse with a broken header has no number to enter, so the number it was meant to have
        // also shows up as missing.
        if (verse.number) {
            places.push_back({*verse.number, verse.file, verse.headerLine});
        }
    }
    // The range comes from the program's VerseCount, not from the number of records, so a
    // collection that is too short is reported as having missing verses.
    CheckNumbering(
        places, VerseCount, {"verse", "verses", kVerseNumberDigits}, sources.verseFiles.front(), diagnostics);
}

void CheckRepeatedVerses(const std::vector<VerseRecord>& verses, std::vector<Diagnostic>& diagnostics)
{
    // Maps the letters of a text to the first verse that has them. The pointers refer to elements
    // of `verses`, which stays unchanged during the loop.
    std::unordered_map<std::u32string, const VerseRecord*> seen;
    for (const VerseRecord& verse : verses) {
        std::u32string letters = LettersOf(VerseText(verse));
        // Texts without a letter all share the empty key and would be reported as copies of each
        // other.
        if (!verse.number || letters.empty()) {
            continue;
        }
        // emplace leaves an existing entry as it is, so each later copy is compared with and
        // points to the first verse, not to the copy before it.
        const auto [found, added] = seen.emplace(std::move(letters), &verse);
        if (!added) {
            const VerseRecord& first = *found->second;
            diagnostics.push_back({verse.file, verse.headerLine,
                VerseName(verse) + " repeats " + VerseName(first) + " (" + Location(first.file, first.headerLine)
                    + ") when case, spacing, punctuation and ё/е are ignored"});
        }
    }
}

// Gives one complaint for a run of stray lines from the same file. Only the last reported name is
// remembered, so the lines of a file have to stand together in `stray`.
void CheckTextBeforeHeaders(const std::vector<StrayLine>& stray, std::vector<Diagnostic>& diagnostics)
{
    const std::string* reportedFile = nullptr;
    for (const StrayLine& line : stray) {
        if (reportedFile == nullptr || *reportedFile != line.file) {
            diagnostics.push_back({line.file, line.source.number, "text before the first verse header"});
            reportedFile = &line.file;
        }
    }
}

void CheckTitles(const std::string& file, const std::vector<TitleRecord>& titles, std::vector<Diagnostic>& diagnostics)
{
    std::vector<NumberedPlace> places;
    for (const TitleRecord& title : titles) {
        const int line = title.source.number;
        if (!title.index) {
            diagnostics.push_back({title.file, line,
                "title line is not NN \"TITLE\" (two digits, a blank, then the title in double "
                "quotes with nothing after the closing quote)"});
            continue;
        }
        // Entered before the text is checked: a title with a bad length still occupies its number
        // and is not reported as missing too.
        places.push_back({*title.index, title.file, line});
        // Passing textColumn makes the columns count from the start of the line. In 07 "TITLE" the
        // text begins in column 5, after two digits, a blank and the quote.
        const int length = CheckCharacters(title.file, line, title.text, title.textColumn, diagnostics);
        if (length < kMinTitleLength || length > kMaxTitleLength) {
            diagnostics.push_back({title.file, line,
                "title " + Padded(*title.index, kTitleIndexDigits) + " has "
                    + Quantity(static_cast<std::size_t>(length), "character") + "; a title needs "
                    + std::to_string(kMinTitleLength) + " to " + std::to_string(kMaxTitleLength)});
        }
    }
    CheckNumbering(places, TopicCount, {"title", "titles", kTitleIndexDigits}, file, diagnostics);
}

void CheckPreface(
    const std::string& file, const std::vector<SourceLine>& paragraphs, std::vector<Diagnostic>& diagnostics)
{
    const auto count = static_cast<int>(paragraphs.size());
    if (count != kParagraphCount) {
        const int line = count > kParagraphCount ? kParagraphCount + 1 : count;
        diagnostics.push_back({file, line,
            "the preface has " + Quantity(paragraphs.size(), "paragraph") + "; it needs exactly "
                + std::to_string(kParagraphCount) + ", one per line"});
    }
    for (const SourceLine& paragraph : paragraphs) {
        if (IsBlankLine(paragraph.text)) {
            diagnostics.push_back({file, paragraph.number, "empty preface paragraph"});
        } else {
            CheckCharacters(file, paragraph.number, paragraph.text, 1, diagnostics);
        }
    }
}

// Files keep the order they were first mentioned in; within a file the
// diagnostics follow the lines, so the list reads top to bottom.
void SortByPlace(std::vector<Diagnostic>& diagnostics)
{
    std::unordered_map<std::string, std::size_t> fileRank;
    for (const Diagnostic& diagnostic : diagnostics) {
        // The size is read before the insertion, so the first file gets rank 0, the next new one
        // 1; a file already known keeps its rank. The ranks have to be complete before sorting
        // starts to move the elements.
        fileRank.emplace(diagnostic.file, fileRank.size());
    }
    std::stable_sort(diagnostics.begin(), diagnostics.end(), [&](const Diagnostic& a, const Diagnostic& b) {
        const std::size_t rankA = fileRank.at(a.file);
        const std::size_t rankB = fileRank.at(b.file);
        return rankA != rankB ? rankA < rankB : a.line < b.line;
    });
}

bool HasReadError(const CollectionSources& sources, const std::string& file)
{
    return std::any_of(sources.readErrors.begin(), sources.readErrors.end(),
        [&](const Diagnostic& error) { return error.file == file; });
}

} // namespace

void CheckVerse(const VerseRecord& verse, std::vector<Diagnostic>& diagnostics)
{
    // A broken header does not end the check; the lines and lengths below are judged all the same.
    if (!verse.number) {
        diagnostics.push_back({verse.file, verse.headerLine,
            "verse header \"" + verse.header + "\" is not \"# NNNN\" or \"# NNNN +CRLF\""});
    }
    for (const SourceLine& line : verse.lines) {
        const int length = CheckCharacters(verse.file, line.number, line.text, 1, diagnostics);
        if (length > kMaxLineLength) {
            diagnostics.push_back({verse.file, line.number,
                "line has " + Quantity(static_cast<std::size_t>(length), "character")
                    + "; a verse line may have at most " + std::to_string(kMaxLineLength)});
        }
    }
    const std::size_t lineCount = verse.lines.size();
    if (lineCount < kMinVerseLines || lineCount > kMaxVerseLines) {
        diagnostics.push_back({verse.file, verse.headerLine,
            VerseName(verse) + " has " + Quantity(lineCount, "line") + "; a verse needs "
                + std::to_string(kMinVerseLines) + " to " + std::to_string(kMaxVerseLines)});
    }
    // Measures the joined text, where each CR LF counts as two: lines of 24 and 25 characters make
    // 24 + 2 + 25 = 51, just enough.
    const int length = CountCharacters(VerseText(verse));
    // A verse without lines has already been reported for its line count, so its length is not
    // reported as well.
    if (lineCount > 0 && (length < kMinVerseLength || length > kMaxVerseLength)) {
        diagnostics.push_back({verse.file, verse.headerLine,
            VerseName(verse) + " has " + Quantity(static_cast<std::size_t>(length), "character")
                + " counting each line break as two; a verse needs " + std::to_string(kMinVerseLength) + " to "
                + std::to_string(kMaxVerseLength)});
    }
    if (!verse.textAfterEnd.empty()) {
        // Only the first of the trailing lines is named, as they share one cause.
        diagnostics.push_back({verse.file, verse.textAfterEnd.front().number,
            "text after the blank line that ends " + VerseName(verse) + "; a verse cannot contain a blank line"});
    }
}

std::vector<Diagnostic> ValidateCollection(const CollectionSources& sources)
{
    // Starting with the read errors also gives their files the first ranks in SortByPlace.
    std::vector<Diagnostic> diagnostics = sources.readErrors;
    CheckTextBeforeHeaders(sources.textBeforeFirstHeader, diagnostics);
    for (const VerseRecord& verse : sources.verses) {
        CheckVerse(verse, diagnostics);
    }
    CheckVerseNumbers(sources, diagnostics);
    CheckRepeatedVerses(sources.verses, diagnostics);
    // An unreadable titles file leaves no titles, and every number would be reported as missing on
    // top of the real cause. The preface is guarded below for the same reason.
    if (!HasReadError(sources, sources.titlesFile)) {
        CheckTitles(sources.titlesFile, sources.titles, diagnostics);
    }
    if (!HasReadError(sources, sources.prefaceFile)) {
        CheckPreface(sources.prefaceFile, sources.paragraphs, diagnostics);
    }
    // Comes last because the checks go through the verses several times, which leaves complaints
    // about one file scattered over the list.
    SortByPlace(diagnostics);
    return diagnostics;
}
