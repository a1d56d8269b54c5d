/*
 * Puts an X server into a chosen screen saver state over a short connection of its own. Both
 * functions open the display, make one change, wait until the server has carried it out, and close
 * again; they return false if the display cannot be opened.
 */
#include "x11_test_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

bool PublishXScreenSaverStatus(const char* pszDisplay, const char* pszState)
{
    Display* pDisplay = XOpenDisplay(pszDisplay);
    if (pDisplay == nullptr) {
        return false;
    }
    const Atom status = XInternAtom(pDisplay, "_SCREENSAVER_STATUS", False);
    const Window root = XRootWindow(pDisplay, 0);
    if (pszState == nullptr) {
        XDeleteProperty(pDisplay, root, status);
    } else {
        // State, time of the change, one running hack: as xscreensaver writes it.
        long items[3] = {0, 0, 0};
        if (*pszState != '\0') {
            // Creates the atom if the server does not know it yet.
            items[0] = static_cast<long>(XInternAtom(pDisplay, pszState, False));
        }
        // For format 32 Xlib reads an array of long, even where a long has 64 bits.
        XChangeProperty(
            pDisplay, root, status, XA_INTEGER, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(items), 3);
    }
    XSync(pDisplay, False);
    XCloseDisplay(pDisplay);
    return true;
}

bool ForceServerScreenSaver(const char* pszDisplay, bool bOn)
{
    Display* pDisplay = XOpenDisplay(pszDisplay);
    if (pDisplay == nullptr) {
        return false;
    }
    XForceScreenSaver(pDisplay, bOn ? ScreenSaverActive : ScreenSaverReset);
    XSync(pDisplay, False);
    XCloseDisplay(pDisplay);
    return true;
}
