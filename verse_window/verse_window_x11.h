#pragma once
// Kept apart from the window's own code: the X headers' macros (Bool, None,
// Status...) break moc-generated and Qt code that sees them.

class QWidget;

// Asks the window manager to keep the window off the taskbar and the pager.
// Call while the native window exists but is not mapped; Qt merges these
// states with its own when it maps the window. Does nothing off X11.
void SetSkipTaskbarHints(QWidget& window);
