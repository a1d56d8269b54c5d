#pragma once

// Kept apart from the test that moc reads: the X headers' macros break its code.

// Publishes on the display's root window what xscreensaver would: nullptr
// removes the status, "" is the idle state, else the name of the state's atom.
bool PublishXScreenSaverStatus(const char* pszDisplay, const char* pszState);
// Switches the X server's own screen saver on or off.
bool ForceServerScreenSaver(const char* pszDisplay, bool bOn);
