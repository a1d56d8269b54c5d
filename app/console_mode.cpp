/*
 * Parses the arguments into one Options value, then runs the single mode it names and turns the
 * outcome into an exit code. Parsing finishes before anything is printed, so bad arguments leave
 * `out` empty. Collection texts are converted from Windows-1251 to UTF-8 on their way out. The
 * random and find modes work through global state of the core (the random set, the search pattern,
 * state and current verse), which has to be set up in order before each use and makes these
 * functions unfit for concurrent calls.
 */
#include "app/console_mode.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <random>
#include <string_view>

#include "core/cp1251.h"
#include "core/random_set.h"
#include "core/search.h"
#include "core/selection.h"
#include "core/verse_store.h"

namespace {

constexpr TopicIndex kWholeCollection = TopicCount - 1;
// The limits 2537 and 41 are written out here and in the parser's messages, while the checks use
// VerseCount and TopicCount; change them together.
constexpr std::string_view kUsage
    = "Usage: strofiki [OPTION]\n"
      "Prints verses of the built-in collection.\n"
      "\n"
      "  --verse N             print verse N (0-2537)\n"
      "  --random [--topic T]  print a random verse of topic T (0-41; 41, the default, is all verses)\n"
      "  --find WORD           print every verse containing WORD, case ignored; exit 1 if there is none\n"
      "  --topics              list the topics: index, first and last verse, title\n"
      "  --help                print this help\n"
      "  --version             print the version\n"
      "\n"
      "\n"
      "Without an option, or with /min or /u, the desktop program starts.\n";

// Default means that no mode option has been seen: setMode uses it to detect a second one, and
// RunConsoleMode reports it as a missing option.
enum class Mode { Default, Verse, Random, Find, Topics, Help, Version };

struct Options {
    Mode mode = Mode::Default;
    VerseId verse = 0;
    TopicIndex topic = kWholeCollection;
    // Kept apart from `topic` because an explicit "--topic 41" equals the default, yet must still
    // count as given.
    bool topicGiven = false;
    std::string word;
};

// Thrown by the parser; carries the text after "strofiki: ".
struct UsageError {
    std::string message;
};

// A plain decimal number in 0..limit - 1: no sign, no blanks, no suffix.
std::optional<std::int32_t> ParseIndex(std::string_view text, std::int32_t limit)
{
    // The digit test comes first because from_chars alone would accept "-1".
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An overflowing number such as "99999999999" sets `error`. With limit 2538, "2537" passes and
    // "2538" does not; leading zeros are allowed, so "007" is 7.
    if (error != std::errc{} || end != text.data() + text.size() || value >= limit) {
        return std::nullopt;
    }
    return value;
}

Options ParseArguments(const std::vector<std::string>& args)
{
    Options options;
    auto setMode = [&options](Mode mode, const std::string& option) {
        if (options.mode != Mode::Default) {
            throw UsageError{"extra option '" + option + "': give one of --verse, --random, --find, --topics"};
        }
        options.mode = mode;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument and advances `i`, so the loop does not read it as an option. Its
        // form is not examined: "--find --help" searches for "--help".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                throw UsageError{"missing argument for " + arg};
            }
            return args[++i];
        };
        if (arg == "--verse") {
            setMode(Mode::Verse, arg);
            const std::string& text = value();
            const auto verse = ParseIndex(text, VerseCount);
            if (!verse) {
                throw UsageError{"bad verse number '" + text + "' (0-2537 expected)"};
            }
            options.verse = *verse;
        } else if (arg == "--random") {
            setMode(Mode::Random, arg);
        } else if (arg == "--topic") {
            if (options.topicGiven) {
                throw UsageError{"--topic given twice"};
            }
            const std::string& text = value();
            const auto topic = ParseIndex(text, TopicCount);
            if (!topic) {
                throw UsageError{"unknown topic '" + text + "' (0-41 expected)"};
            }
            options.topic = *topic;
            options.topicGiven = true;
        } else if (arg == "--find") {
            setMode(Mode::Find, arg);
            options.word = value();
        } else if (arg == "--topics") {
            setMode(Mode::Topics, arg);
        } else if (arg == "--help") {
            setMode(Mode::Help, arg);
        } else if (arg == "--version") {
            setMode(Mode::Version, arg);
        } else if (arg.starts_with("-") && arg != "-") {
            throw UsageError{"unknown option '" + arg + "'"};
        } else {
            throw UsageError{"unexpected argument '" + arg + "'"};
        }
    }
    // Checked after the loop so that the order is free: "--topic 3 --random" works as well as the
    // reverse.
    if (options.topicGiven && options.mode != Mode::Random) {
        throw UsageError{"--topic goes with --random"};
    }
    return options;
}

// Text `id` of the collection in UTF-8, line ends as stored.
std::string LoadUtf8Text(int id)
{
    // The capacity the windows use too; every verse and title fits it.
    std::array<char, 500> buffer{};
    LoadVerseText(id, buffer.data(), static_cast<int>(buffer.size()));
    return cp1251::ToUtf8(buffer.data());
}

// CR LF (or a lone CR) becomes LF, and the text ends with exactly one LF, so a
// verse stored with a final line break does not leave a blank line behind it.
void PrintVerse(std::ostream& out, VerseId verse)
{
    const std::string text = LoadUtf8Text(verse);
    std::string lines;
    lines.reserve(text.size() + 1);
    // A CR before LF is dropped and the LF copied on the next pass; "a\r\nb\r" becomes "a\nb\n".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            lines += text[i];
        } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
            lines += '\n';
        }
    }
    while (!lines.empty() && lines.back() == '\n') {
        lines.pop_back();
    }
    lines += '\n';
    out << lines;
}

// CRandomSet::Reset seeds from the calendar time in whole seconds, so every
// run within one second (a script, a shell loop) would print the same verse.
std::uint32_t FineSeed()
{
    std::random_device device;
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The standard lets random_device be deterministic, so both halves of the clock value are
    // mixed in to vary the seed between runs.
    return device() ^ static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32u);
}

void PrintRandomVerse(std::ostream& out, TopicIndex topic)
{
    // `span` is the distance from first to last verse: first 10 and span 4 cover verses 10 to 14,
    // hence 5 members. SeedPickRandom must follow Reset, whose coarse seed it replaces.
    g_randomSet.Reset(TopicTable[topic].span + 1);
    SeedPickRandom(FineSeed());
    PrintVerse(out, TopicTable[topic].first + g_randomSet.Pick());
}

// Carries the error stream to PrintSearchMessage, which has no parameter for it; set only while
// FindVerses runs.
std::ostream* g_searchMessageStream = nullptr;

void PrintSearchMessage(SearchEndMessage /*kind*/, const char* text)
{
    std::string line = cp1251::ToUtf8(text);
    // The message quotes the pattern, which may hold a line break of its own.
    for (char& c : line) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    *g_searchMessageStream << line << '\n';
}

int FindVerses(const std::string& word, std::ostream& out, std::ostream& err)
{
    std::string pattern;
    // The undefined byte occurs in no verse, so a character outside Windows-1251 matches nothing.
    cp1251::FromUtf8(word, cp1251::kUndefinedByte, pattern);
    // The length is measured after conversion, in Windows-1251 bytes: a five-letter Cyrillic word
    // counts 5, not its 10 UTF-8 bytes. This check also bounds the copy below, which includes the
    // terminator.
    if (pattern.size() > static_cast<std::size_t>(SearchMaxPatternLength)) {
        err << "strofiki: Слишком длинное слово\n";
        return console_exit::Usage;
    }
    std::memcpy(g_searchPattern, pattern.c_str(), pattern.size() + 1);
    FoldCyrillicCase(g_searchPattern);

    g_searchMessageStream = &err;
    SetSearchMessageSink(PrintSearchMessage);
    bool found = false;
    // The state must be set before the first SearchNextVerse call. Each hit is printed before the
    // next call, since the verse number is held in the global g_currentVerse.
    g_searchState = SearchStarted;
    SearchNextVerse();
    while (g_searchState == SearchFound) {
        found = true;
        out << "# " << g_currentVerse << '\n';
        PrintVerse(out, g_currentVerse);
        out << '\n';
        SearchNextVerse();
    }
    // The sink is removed before the stream pointer is cleared, so no message can be written
    // through null.
    SetSearchMessageSink(nullptr);
    g_searchMessageStream = nullptr;
    return found ? console_exit::Ok : console_exit::NotFound;
}

// Text already at or over `width` is returned whole, never cut.
std::string PadLeft(const std::string& text, std::size_t width)
{
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// One line per topic: the indent shows the depth, and the numbers that follow
// the index keep to fixed columns whatever the depth. Titles are printed with
// their trailing blanks trimmed.
void PrintTopics(std::ostream& out)
{
    constexpr int kDeepestLevel = 3;
    // Gives 6: an indent of 4 at level 3 plus a two-digit index. Levels count from 1, so a level 1
    // topic has no indent and "5" is followed by five blanks of padding.
    constexpr std::size_t kTreeWidth = 2 * (kDeepestLevel - 1) + 2;
    std::array<char, 255> title{};
    for (TopicIndex i = 0; i < TopicCount; ++i) {
        std::string line(static_cast<std::size_t>(2 * (TopicLevel[i] - 1)), ' ');
        line += std::to_string(i);
        if (line.size() < kTreeWidth) {
            line.append(kTreeWidth - line.size(), ' ');
        }
        const TopicEntry& topic = TopicTable[i];
        line += ' ' + PadLeft(std::to_string(topic.first), 4);
        line += ' ' + PadLeft(std::to_string(topic.first + topic.span), 4);
        LoadVerseText(TopicTitleBase + i, title.data(), static_cast<int>(title.size()));
        std::string text = cp1251::ToUtf8(title.data());
        // For an all-blank title find_last_not_of returns npos, and adding 1 wraps to 0, so the
        // whole text is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        line += "  " + text;
        out << line << '\n';
    }
}

} // namespace

int RunConsoleMode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Options options;
    try {
        options = ParseArguments(args);
    } catch (const UsageError& error) {
        err << "strofiki: " << error.message << '\n';
        return console_exit::Usage;
    }
    switch (options.mode) {
    case Mode::Verse:
        PrintVerse(out, options.verse);
        return console_exit::Ok;
    case Mode::Default:
        err << "strofiki: missing option; see --help\n";
        return console_exit::Usage;
    case Mode::Random:
        PrintRandomVerse(out, options.topic);
        return console_exit::Ok;
    case Mode::Find:
        return FindVerses(options.word, out, err);
    case Mode::Topics:
        PrintTopics(out);
        return console_exit::Ok;
    case Mode::Help:
        out << kUsage;
        return console_exit::Ok;
    case Mode::Version:
        // STROFIKI_VERSION must expand to a string literal, as it is joined to its neighbours at
        // compile time.
        out << "strofiki " STROFIKI_VERSION "\n";
        return console_exit::Ok;
    }
    return console_exit::Usage;
}
