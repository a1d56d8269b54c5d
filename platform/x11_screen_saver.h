#pragma once

// Kept apart from everything Qt: the X headers' macros break moc-generated code.

// 1 while the X display shows a screen saver: xscreensaver's status on the root
// window says blanked or locked, or the server's own (MIT-SCREEN-SAVER) saver is
// on; else 0, also when there is no display. `pDisplay` is an Xlib Display*; with
// nullptr the display named by $DISPLAY is opened for this one question.
int IsX11ScreenSaverActive(void* pDisplay);
