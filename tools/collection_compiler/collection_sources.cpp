/*
 * Reads a directory of verse files, titles and a preface into records that remember their files
 * and line numbers. ReadCollectionSources lists and reads the files, and the parsers fill one
 * CollectionSources. Problems do not stop the reading: failed files go to readErrors, while
 * malformed headers and titles stay as records without a number. VerseText and PrefaceText later
 * join the stored lines with CR LF, whatever line ends the files had.
 */
#include "collection_sources.h"

#include <algorithm>
#include <system_error>

#include "file_io.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kHeaderStart = "# ";
constexpr std::string_view kTrailingBreakMarker = " +CRLF";
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::size_t kVerseNumberDigits = 4;
constexpr std::size_t kTitleIndexDigits = 2;

// Accepts any char value, whereas std::isdigit is undefined for negative ones, which UTF-8 bytes
// can be.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Parses exactly `text.size()` decimal digits.
std::optional<int> ParseDigits(std::string_view text)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        // Both callers pass a fixed width, four or two digits, so the value stays at 9999 or
        // below; a much longer text would overflow the int. Leading zeros are fine: "0042" gives
        // 42.
        value = value * 10 + (c - '0');
    }
    return value;
}

// "# 0042 +CRLF" gives number 42 with a trailing break. A header of any other shape, such as "#
// 42", leaves the number empty, and the header text stays in the record.
void ParseHeader(VerseRecord& verse)
{
    std::string_view rest = verse.header;
    if (!rest.starts_with(kHeaderStart)) {
        return;
    }
    rest.remove_prefix(kHeaderStart.size());
    bool trailingBreak = false;
    if (rest.ends_with(kTrailingBreakMarker)) {
        trailingBreak = true;
        rest.remove_suffix(kTrailingBreakMarker.size());
    }
    if (rest.size() != kVerseNumberDigits) {
        return;
    }
    verse.number = ParseDigits(rest);
    // The marker counts only beside a valid number: "# 12a4 +CRLF" sets neither.
    verse.trailingBreak = verse.number.has_value() && trailingBreak;
}

TitleRecord ParseTitleLine(const std::string& file, const SourceLine& line)
{
    TitleRecord title{file, line, std::nullopt, {}, 0};
    const std::string_view text = line.text;
    const std::size_t open = kTitleIndexDigits + 1;
    // The length test keeps the opening quote from also serving as the closing one: 07 " is
    // refused, while 07 "" is an empty title. Quotes further inside stay part of the text.
    const bool shaped
        = text.size() > open + 1 && text[kTitleIndexDigits] == ' ' && text[open] == '"' && text.back() == '"';
    if (!shaped) {
        return title;
    }
    title.index = ParseDigits(text.substr(0, kTitleIndexDigits));
    if (title.index) {
        title.text = std::string(text.substr(open + 1, text.size() - open - 2));
        title.textColumn = static_cast<int>(open) + 2;
    }
    return title;
}

// Reads one of the fixed-name files; a missing file is a read error.
std::optional<std::string> ReadRequiredFile(const std::filesystem::path& path, CollectionSources& sources)
{
    std::error_code error;
    // With an error code this does not throw; a path whose status cannot be read is reported as
    // missing too.
    if (!std::filesystem::is_regular_file(path, error)) {
        sources.readErrors.push_back({path.string(), 0, "file is missing"});
        return std::nullopt;
    }
    std::optional<std::string> content = ReadWholeFile(path);
    if (!content) {
        sources.readErrors.push_back({path.string(), 0, "cannot read the file"});
    }
    return content;
}

std::vector<std::filesystem::path> VerseFiles(const std::filesystem::path& directory, std::error_code& error)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        // Kept apart from `error`, so an entry whose type cannot be read is skipped without making
        // the whole listing look failed.
        std::error_code typeError;
        if (entry.is_regular_file(typeError) && name.starts_with("verses-") && name.ends_with(".txt")) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified, and the verses are collected in file order, so sorting makes
    // the result repeatable. The order is by text: verses-10.txt comes before verses-2.txt.
    std::sort(files.begin(), files.end());
    return files;
}

std::string JoinLines(const std::vector<SourceLine>& lines)
{
    std::string text;
    for (const SourceLine& line : lines) {
        // Recognises the first line by its address, so the loop must go by reference. Breaks go
        // between lines only, with none after the last.
        if (&line != &lines.front()) {
            text += kLineBreak;
        }
        text += line.text;
    }
    return text;
}

} // namespace

bool IsBlankLine(std::string_view text)
{
    // An empty line is blank too, but a line holding a tab counts as text.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

std::vector<SourceLine> SplitLines(std::string_view content)
{
    // Left in place, the mark would hide a '#' at the start of the first line.
    if (content.starts_with(kByteOrderMark)) {
        content.remove_prefix(kByteOrderMark.size());
    }
    std::vector<SourceLine> lines;
    int number = 1;
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        std::string_view text = content.substr(0, end);
        if (text.ends_with('\r')) {
            text.remove_suffix(1);
        }
        lines.push_back({number++, std::string(text)});
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    }
    return lines;
}

// Each line starting with '#' opens a record, even when its number cannot be read. Text up to the
// next blank line belongs to the verse, and text after that goes to textAfterEnd until another
// header comes.
void ParseVerseFile(const std::string& file, std::string_view content, CollectionSources& sources)
{
    sources.verseFiles.push_back(file);
    VerseRecord* verse = nullptr;
    bool ended = false;
    for (SourceLine& line : SplitLines(content)) {
        if (line.text.starts_with('#')) {
            VerseRecord& added = sources.verses.emplace_back();
            added.file = file;
            added.headerLine = line.number;
            added.header = std::move(line.text);
            ParseHeader(added);
            // Growing the vector can move the records and leave older pointers dangling, so the
            // pointer is renewed with every record added. Nothing else in the loop adds one.
            verse = &added;
            ended = false;
        } else if (IsBlankLine(line.text)) {
            // Blank lines ahead of the first header end nothing. One directly below a header ends
            // that verse before it has any text.
            ended = verse != nullptr;
        } else if (verse == nullptr) {
            sources.textBeforeFirstHeader.push_back({file, std::move(line)});
        } else {
            (ended ? verse->textAfterEnd : verse->lines).push_back(std::move(line));
        }
    }
}

std::vector<TitleRecord> ParseTitles(const std::string& file, std::string_view content)
{
    std::vector<TitleRecord> titles;
    for (const SourceLine& line : SplitLines(content)) {
        // Blank and malformed lines get a record as well, so there are as many records as lines.
        titles.push_back(ParseTitleLine(file, line));
    }
    return titles;
}

CollectionSources ReadCollectionSources(const std::filesystem::path& directory)
{
    CollectionSources sources;
    std::error_code error;
    const std::vector<std::filesystem::path> verseFiles = VerseFiles(directory, error);
    // A failed listing is reported as such and not also as a directory without verse files.
    if (error) {
        sources.readErrors.push_back({directory.string(), 0, "cannot list the directory: " + error.message()});
    } else if (verseFiles.empty()) {
        sources.readErrors.push_back({directory.string(), 0, "no verses-*.txt files"});
    }
    for (const std::filesystem::path& path : verseFiles) {
        if (const std::optional<std::string> content = ReadWholeFile(path)) {
            ParseVerseFile(path.string(), *content, sources);
        } else {
            sources.readErrors.push_back({path.string(), 0, "cannot read the file"});
        }
    }
    const std::filesystem::path titlesPath = directory / "titles.txt";
    // The name is set before reading, so it is known even when the file is missing; the preface
    // below does the same.
    sources.titlesFile = titlesPath.string();
    if (const std::optional<std::string> content = ReadRequiredFile(titlesPath, sources)) {
        sources.titles = ParseTitles(sources.titlesFile, *content);
    }
    const std::filesystem::path prefacePath = directory / "preface.txt";
    sources.prefaceFile = prefacePath.string();
    if (const std::optional<std::string> content = ReadRequiredFile(prefacePath, sources)) {
        sources.paragraphs = SplitLines(*content);
    }
    return sources;
}

std::string VerseText(const VerseRecord& verse)
{
    std::string text = JoinLines(verse.lines);
    // Lines "a" and "b" with a trailing break give "a\r\nb\r\n"; without it the text ends at "b".
    if (verse.trailingBreak) {
        text += kLineBreak;
    }
    return text;
}

// Blank lines in the preface survive as empty paragraphs: "a", "" and "b" give "a\r\n\r\nb".
std::string PrefaceText(const std::vector<SourceLine>& paragraphs) { return JoinLines(paragraphs); }
