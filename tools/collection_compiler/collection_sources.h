#pragma once
// The collection's source files read into records. Nothing is judged here: the
// records keep the text as written together with file and line, so that the
// validator can point at the exact place of every problem.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostic.h"

struct SourceLine {
    int number = 0;   // 1-based
    std::string text; // UTF-8 as written, without the line end
};

struct VerseRecord {
    std::string file;
    int headerLine = 0;
    std::string header;         // the header line as written
    std::optional<int> number;  // empty when the header is not "# NNNN" or "# NNNN +CRLF"
    bool trailingBreak = false; // "+CRLF": the text ends with one more line break
    std::vector<SourceLine> lines;
    std::vector<SourceLine> textAfterEnd; // lines after the blank line that ended the verse
};

struct TitleRecord {
    std::string file;
    SourceLine source;
    std::optional<int> index; // empty when the line is not NN "TITLE"
    std::string text;         // between the first and the last double quote
    int textColumn = 0;       // 1-based column where the text starts on the line
};

struct StrayLine {
    std::string file;
    SourceLine source;
};

struct CollectionSources {
    std::vector<std::string> verseFiles;
    std::vector<VerseRecord> verses; // files in name order, verses in file order
    std::vector<StrayLine> textBeforeFirstHeader;
    std::string titlesFile;
    std::vector<TitleRecord> titles;
    std::string prefaceFile;
    std::vector<SourceLine> paragraphs;
    std::vector<Diagnostic> readErrors; // missing or unreadable files
};

// A line of blanks only separates, like an empty one: editors leave stray
// spaces on separator lines.
bool IsBlankLine(std::string_view text);

// Splits on LF, drops a CR before it and a UTF-8 byte order mark at the start;
// the final line end does not open another line.
std::vector<SourceLine> SplitLines(std::string_view content);

// Appends the verses of one verses-*.txt file to `sources`.
void ParseVerseFile(const std::string& file, std::string_view content, CollectionSources& sources);

std::vector<TitleRecord> ParseTitles(const std::string& file, std::string_view content);

// Reads verses-*.txt, titles.txt and preface.txt from `directory`.
CollectionSources ReadCollectionSources(const std::filesystem::path& directory);

// The texts as the program shows them: lines and paragraphs joined by CR LF.
std::string VerseText(const VerseRecord& verse);
std::string PrefaceText(const std::vector<SourceLine>& paragraphs);
