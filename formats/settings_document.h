#pragma once
// The per-user settings file: named sections of named entries, each a 32-bit integer
// or a text, UTF-8 and editable by hand:
//
//     [Main]
//     Cur Stih = 129
//     Btn Skin Path = "/home/anna/skins/wood.bmp"
//
// Integers are bare decimals, texts are quoted with \" and \\ as the only escapes, and
// lines starting with # or ; are comments. Reading never fails: whatever is not
// well-formed reads as missing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class SettingsDocument {
public:
    // Lines that are not well-formed are skipped; so are entries before the first
    // section and after a malformed section header, until the next good header. A later
    // duplicate entry wins; a repeated section continues the first.
    static SettingsDocument Parse(std::string_view text);

    // Sections and entries in the order they were first seen or set; sections without
    // entries are left out.
    std::string Serialize() const;

    // nullopt when the entry is missing or holds the other type.
    std::optional<std::int32_t> GetInt(std::string_view section, std::string_view entry) const;
    std::optional<std::string> GetString(std::string_view section, std::string_view entry) const;

    // Both refuse names that would not read back, and the text setter a text that is not
    // well-formed UTF-8 or holds a control character; a refused call changes nothing.
    bool SetInt(std::string_view section, std::string_view entry, std::int32_t value);
    bool SetString(std::string_view section, std::string_view entry, std::string_view value);

    // No entries at all.
    bool empty() const;

    // Non-empty, no blank at either end, no '[', ']', '=' or control character, not
    // starting with a comment mark, well-formed UTF-8.
    static bool IsValidName(std::string_view name);
    // Well-formed UTF-8 without control characters.
    static bool IsValidText(std::string_view text);

private:
    using Value = std::variant<std::int32_t, std::string>;
    struct Entry {
        std::string name;
        Value value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    const Value* Find(std::string_view section, std::string_view entry) const;
    bool Set(std::string_view section, std::string_view entry, Value value);

    std::vector<Section> m_sections;
};
