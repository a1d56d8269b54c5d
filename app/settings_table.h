#pragma once
// Every setting the program keeps: section, entry, type and default. The store
// refuses to write anything that is not listed here with its type.

#include <array>
#include <cstdint>
#include <string_view>

enum class SettingType { Integer, Text };

// The default of each entry is given by its reader: the "Main" entries default
// to the values the program holds when they are read, the colours to the
// constants below, the texts to empty.
struct SettingRow {
    std::string_view section;
    std::string_view entry;
    SettingType type;
};

namespace settings {

constexpr std::string_view MainSection = "Main";
constexpr std::string_view ToolWindowSection = "Tool Wnd Settings";
constexpr std::string_view VerseWindowSection = "Stih Wnd Settings";
constexpr std::string_view LastFindSection = "Last find";

constexpr std::string_view SkinPathEntry = "Btn Skin Path";
constexpr std::string_view WindowPosEntry = "WindowPos";
constexpr std::string_view BackColorEntry = "Back Color";
constexpr std::string_view TextColorEntry = "Text Color";
constexpr std::string_view FontEntry = "Font";
constexpr int LastFindCount = 4; // "String0" to "String3"

constexpr std::int32_t DefaultBackColor = 9554120; // red 200, green 200, blue 145
constexpr std::int32_t DefaultTextColor = 0;

constexpr std::array<SettingRow, 15> Table = {{
    {MainSection, "Cur Stih", SettingType::Integer},
    {MainSection, "Random Set", SettingType::Integer},
    {MainSection, "Current Topic", SettingType::Integer},
    {MainSection, "Auto Show", SettingType::Integer},
    {MainSection, "Minutes Show", SettingType::Integer},
    {MainSection, SkinPathEntry, SettingType::Text},
    {ToolWindowSection, WindowPosEntry, SettingType::Text},
    {VerseWindowSection, WindowPosEntry, SettingType::Text},
    {VerseWindowSection, BackColorEntry, SettingType::Integer},
    {VerseWindowSection, TextColorEntry, SettingType::Integer},
    {VerseWindowSection, FontEntry, SettingType::Text},
    {LastFindSection, "String0", SettingType::Text},
    {LastFindSection, "String1", SettingType::Text},
    {LastFindSection, "String2", SettingType::Text},
    {LastFindSection, "String3", SettingType::Text},
}};

// The row of (section, entry), or null when the program keeps no such setting.
constexpr const SettingRow* FindSetting(std::string_view section, std::string_view entry)
{
    for (const SettingRow& row : Table) {
        if (row.section == section && row.entry == entry) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace settings
