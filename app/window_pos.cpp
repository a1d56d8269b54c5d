/*
 * Converts a window placement to and from the text kept in a settings section, correcting the
 * position for the current screen on reading.
 */
#include "app/window_pos.h"

#include "app/settings_store.h"
#include "app/settings_table.h"

bool WriteWindowPos(SettingsStore& store, std::string_view section, const WindowPlacement& placement)
{
    return store.WriteProfileString(
        section, settings::WindowPosEntry, QString::fromStdString(FormatWindowPlacement(placement)));
}

std::optional<WindowPlacement> ReadWindowPos(
    const SettingsStore& store, std::string_view section, const PlacementRect& screen)
{
    const QString text = store.GetProfileString(section, settings::WindowPosEntry);
    if (text.isEmpty()) {
        return std::nullopt;
    }
    std::optional<WindowPlacement> placement = ParseWindowPlacement(text.toStdString());
    // Text that does not parse is returned as no placement; otherwise just the normal rectangle is
    // adjusted.
    if (placement) {
        placement->normalPosition = CorrectOffScreen(placement->normalPosition, screen);
    }
    return placement;
}
