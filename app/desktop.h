#pragma once
// The desktop program: start-up, the two windows and the tray icon, the event
// loop and shutdown.

int RunDesktop(int argc, char* argv[]);
