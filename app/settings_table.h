#pragma once
// Every setting the program keeps: section, entry, type and default. The store
// refuses to write anything that is not listed here with its type.

#include <array>
#include <cstdint>
#include <string_view>

enum class SettingType { Integer, Text };

struct SettingSpec {
    std::string_view section;
    std::string_view entry;
    SettingType type;
    // For integers whose default does not depend on the running state.
    std::int32_t integerDefault;
    // The default is the value the program holds when the entry is read.
    bool defaultIsCurrentValue;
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

constexpr std::array<SettingSpec, 15> Table = {{
    {MainSection, "Cur Stih", SettingType::Integer, 0, true},
    {MainSection, "Random Set", SettingType::Integer, 0, true},
    {MainSection, "Current Topic", SettingType::Integer, 0, true},
    {MainSection, "Auto Show", SettingType::Integer, 0, true},
    {MainSection, "Minutes Show", SettingType::Integer, 1, true},
    {MainSection, SkinPathEntry, SettingType::Text, 0, false},
    {ToolWindowSection, WindowPosEntry, SettingType::Text, 0, false},
    {VerseWindowSection, WindowPosEntry, SettingType::Text, 0, false},
    {VerseWindowSection, BackColorEntry, SettingType::Integer, DefaultBackColor, false},
    {VerseWindowSection, TextColorEntry, SettingType::Integer, DefaultTextColor, false},
    {VerseWindowSection, FontEntry, SettingType::Text, 0, false},
    {LastFindSection, "String0", SettingType::Text, 0, false},
    {LastFindSection, "String1", SettingType::Text, 0, false},
    {LastFindSection, "String2", SettingType::Text, 0, false},
    {LastFindSection, "String3", SettingType::Text, 0, false},
}};

// The row of (section, entry), or null when the program keeps no such setting.
constexpr const SettingSpec* FindSetting(std::string_view section, std::string_view entry)
{
    for (const SettingSpec& spec : Table) {
        if (spec.section == section && spec.entry == entry) {
            return &spec;
        }
    }
    return nullptr;
}

} // namespace settings
