/*
 * Reads and writes a sectioned settings text and keeps its entries in order in memory. Parsing
 * goes line by line, remembers the current section and uses two temporary hash maps to find
 * repeats; once it returns, lookups and changes walk the vectors instead. The name and text checks
 * are shared by the parser and the setters, so what a setter accepts can be written out and read
 * back. Section names stay unique, as do entry names within a section, and the searches that stop
 * at the first match rely on that.
 */
#include "settings_document.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <unordered_map>
#include <utility>

#include "decimal.h"
#include "utf8_text.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kNoSection = std::numeric_limits<std::size_t>::max();

using utf8_text::IsBlank;
using utf8_text::Trim;

bool IsCommentMark(char c) { return c == '#' || c == ';'; }

std::optional<std::int32_t> ParseInt(std::string_view text)
{
    std::size_t pos = 0;
    const auto value = decimal::Read(text, pos, decimal::Sign::MinusOnly);
    // The number must use up the whole text: in "12abc" the read stops early and the entry counts
    // as malformed.
    if (!value || pos != text.size() || !decimal::FitsInt32(*value)) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

// The text between the quotes with its two escapes undone; nullopt for anything else.
std::optional<std::string> ParseQuoted(std::string_view text)
{
    // The length test keeps a single quote mark from serving as both the opening and the closing
    // one.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') {
        return std::nullopt;
    }
    text = text.substr(1, text.size() - 2);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            return std::nullopt;
        }
        if (c == '\\') {
            // Steps onto the escaped character. For the value "a\" the closing quote was already
            // cut off, so the backslash is last and the text is refused.
            if (++i == text.size() || (text[i] != '"' && text[i] != '\\')) {
                return std::nullopt;
            }
            c = text[i];
        }
        out += c;
    }
    if (!SettingsDocument::IsValidText(out)) {
        return std::nullopt;
    }
    return out;
}

void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
}

// Lookups while parsing, keyed by views into the text being parsed: one pass over a
// file of any size, however many sections and entries it holds.
struct EntryKey {
    std::size_t section;
    std::string_view name;

    bool operator==(const EntryKey&) const = default;
};

struct EntryKeyHash {
    std::size_t operator()(const EntryKey& key) const noexcept
    {
        // Multiplying by a large odd constant spreads the small section indexes over the bits, so
        // the same entry name in two sections gets different hashes.
        return std::hash<std::string_view>{}(key.name) ^ (key.section * 0x9E3779B97F4A7C15u);
    }
};

} // namespace

bool SettingsDocument::IsValidText(std::string_view text) { return utf8_text::IsCleanText(text); }

bool SettingsDocument::IsValidName(std::string_view name)
{
    // The bans match steps of Parse: blanks are trimmed, a leading mark makes a comment, and a
    // line is split at its first '='. The emptiness test comes first because front and back need a
    // character.
    return !name.empty() && !IsBlank(name.front()) && !IsBlank(name.back()) && !IsCommentMark(name.front())
        && name.find_first_of("[]=") == std::string_view::npos && IsValidText(name);
}

SettingsDocument SettingsDocument::Parse(std::string_view text)
{
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    SettingsDocument document;
    // The keys are views into text, which stays put for the whole call; names stored in the
    // document may move when its vectors grow.
    std::unordered_map<std::string_view, std::size_t> sectionIndex;
    std::unordered_map<EntryKey, std::size_t, EntryKeyHash> entryIndex;
    std::size_t current = kNoSection;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The last line may have no newline: npos is then cut to the text size, and pos ends one
        // past it, which stops the loop.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Trim removes blanks and tabs only, so the carriage return of a CRLF line has to go
        // first.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        line = Trim(line);
        if (line.empty() || IsCommentMark(line.front())) {
            continue;
        }
        if (line.front() == '[') {
            // A broken header must not hand its entries to the section before it.
            current = kNoSection;
            if (line.size() < 2 || line.back() != ']') {
                continue;
            }
            const std::string_view name = Trim(line.substr(1, line.size() - 2));
            if (!IsValidName(name)) {
                continue;
            }
            // The size before the push is the index the new section will get; for a known name the
            // stored index is kept.
            const auto [found, added] = sectionIndex.try_emplace(name, document.m_sections.size());
            if (added) {
                document.m_sections.push_back({std::string(name), {}});
            }
            current = found->second;
            continue;
        }
        // Only the first '=' splits, so a quoted value may hold more of them.
        const std::size_t equals = line.find('=');
        if (current == kNoSection || equals == std::string_view::npos) {
            continue;
        }
        const std::string_view name = Trim(line.substr(0, equals));
        const std::string_view valueText = Trim(line.substr(equals + 1));
        if (!IsValidName(name) || valueText.empty()) {
            continue;
        }
        Value value;
        if (valueText.front() == '"') {
            auto textValue = ParseQuoted(valueText);
            if (!textValue) {
                continue;
            }
            value = std::move(*textValue);
        } else {
            const auto intValue = ParseInt(valueText);
            if (!intValue) {
                continue;
            }
            value = *intValue;
        }
        std::vector<Entry>& entries = document.m_sections[current].entries;
        // A repeat overwrites the value in place: A = 1, B = 2, A = 3 leaves A first, holding 3.
        const auto [found, added] = entryIndex.try_emplace(EntryKey{current, name}, entries.size());
        if (added) {
            entries.push_back({std::string(name), std::move(value)});
        } else {
            entries[found->second].value = std::move(value);
        }
    }
    return document;
}

std::string SettingsDocument::Serialize() const
{
    std::string out;
    for (const Section& section : m_sections) {
        if (section.entries.empty()) {
            continue;
        }
        if (!out.empty()) {
            out += '\n';
        }
        out += '[';
        out += section.name;
        out += "]\n";
        for (const Entry& entry : section.entries) {
            out += entry.name;
            out += " = ";
            if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
                out += std::to_string(*number);
            } else {
                AppendQuoted(out, std::get<std::string>(entry.value));
            }
            out += '\n';
        }
    }
    return out;
}

// The pointer aims into the document, so it is good only until the next change; the getters copy
// the value out at once.
const SettingsDocument::Value* SettingsDocument::Find(std::string_view section, std::string_view entry) const
{
    for (const Section& candidate : m_sections) {
        if (candidate.name != section) {
            continue;
        }
        for (const Entry& item : candidate.entries) {
            if (item.name == entry) {
                return &item.value;
            }
        }
        return nullptr;
    }
    return nullptr;
}

std::optional<std::int32_t> SettingsDocument::GetInt(std::string_view section, std::string_view entry) const
{
    const Value* value = Find(section, entry);
    const auto* number = value != nullptr ? std::get_if<std::int32_t>(value) : nullptr;
    return number != nullptr ? std::optional<std::int32_t>(*number) : std::nullopt;
}

std::optional<std::string> SettingsDocument::GetString(std::string_view section, std::string_view entry) const
{
    const Value* value = Find(section, entry);
    const auto* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
}

// Both names are checked before anything is touched. The value is not checked here, so text has to
// come through SetString.
bool SettingsDocument::Set(std::string_view section, std::string_view entry, Value value)
{
    if (!IsValidName(section) || !IsValidName(entry)) {
        return false;
    }
    Section* target = nullptr;
    for (Section& candidate : m_sections) {
        if (candidate.name == section) {
            target = &candidate;
            break;
        }
    }
    if (target == nullptr) {
        target = &m_sections.emplace_back(Section{std::string(section), {}});
    }
    for (Entry& item : target->entries) {
        if (item.name == entry) {
            item.value = std::move(value);
            return true;
        }
    }
    target->entries.push_back({std::string(entry), std::move(value)});
    return true;
}

bool SettingsDocument::SetInt(std::string_view section, std::string_view entry, std::int32_t value)
{
    return Set(section, entry, value);
}

bool SettingsDocument::SetString(std::string_view section, std::string_view entry, std::string_view value)
{
    return IsValidText(value) && Set(section, entry, std::string(value));
}

// A section read without entries does not count, which matches Serialize leaving it out.
bool SettingsDocument::empty() const
{
    for (const Section& section : m_sections) {
        if (!section.entries.empty()) {
            return false;
        }
    }
    return true;
}
