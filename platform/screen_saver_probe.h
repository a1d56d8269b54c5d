#pragma once

#include <cstdint>
#include <optional>

class QDBusConnection;

// 1 exactly while a screen saver or lock screen is active on the desktop, else 0.
// Asks the session bus's screen savers (org.freedesktop.ScreenSaver, then
// org.gnome.ScreenSaver); where neither answers, the X display: xscreensaver's
// status and the server's own saver. Nothing is remembered between calls.
// Runs on the user-interface thread: each bus question waits at most 200 ms, and
// without a bus or a display the answer comes at once. Fits core's
// SetScreenSaverProbe().
std::int32_t IsScreenSaverActiveOnDesktop();

// The bus part: whether a screen saver on `bus` says it is active (any of them
// saying so is enough), or nothing when none answers. No service is started
// just to ask it.
std::optional<bool> ScreenSaverStateOnBus(const QDBusConnection& bus);
