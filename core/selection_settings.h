#pragma once
// Loading and storing the selection state in the settings section "Main",
// over any profile that keeps named integer entries.

#include <cstdint>
#include <string_view>

class ProfileReader {
public:
    virtual ~ProfileReader() = default;
    // The stored integer, or defaultValue when the entry is missing or unusable.
    virtual std::int32_t GetProfileInt(
        std::string_view section, std::string_view entry, std::int32_t defaultValue) const = 0;
};

class ProfileWriter {
public:
    virtual ~ProfileWriter() = default;
    virtual bool WriteProfileInt(std::string_view section, std::string_view entry, std::int32_t value) = 0;
};

namespace main_settings {
constexpr std::string_view Section = "Main";
constexpr std::string_view CurrentVerse = "Cur Stih";
constexpr std::string_view RandomOrder = "Random Set";
constexpr std::string_view CurrentTopic = "Current Topic";
constexpr std::string_view AutoShow = "Auto Show";
constexpr std::string_view AutoShowMinutes = "Minutes Show";
} // namespace main_settings

// Loads the stored state; each entry defaults to the value it has now and bad
// values are replaced silently. Rebuilds g_randomSet for the current topic.
void LoadSelectionState(const ProfileReader& profile);

// Stores the five values; stores nothing while a search runs.
void StoreSelectionState(ProfileWriter& profile);
