#include "platform/x11_screen_saver.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace {

// xscreensaver keeps [state atom, time, ...] as 32-bit items on the first screen's root;
// the state is BLANK or LOCK while it runs, 0 otherwise.
bool IsXScreenSaverBlanking(Display* pDisplay)
{
    const Atom status = XInternAtom(pDisplay, "_SCREENSAVER_STATUS", True);
    if (status == None) {
        return false;
    }
    Atom type = None;
    int nFormat = 0;
    unsigned long nItems = 0;
    unsigned long nBytesAfter = 0;
    unsigned char* pData = nullptr;
    const int nResult = XGetWindowProperty(pDisplay, XRootWindow(pDisplay, 0), status, 0, 1, False, XA_INTEGER, &type,
        &nFormat, &nItems, &nBytesAfter, &pData);
    bool bBlanking = false;
    if (nResult == Success && type == XA_INTEGER && nFormat == 32 && nItems >= 1) {
        // Xlib hands 32-bit items over as longs.
        const auto state = static_cast<Atom>(*reinterpret_cast<const long*>(pData));
        // An atom that was never interned is None, which is also the "not running" state.
        const Atom blank = XInternAtom(pDisplay, "BLANK", True);
        const Atom lock = XInternAtom(pDisplay, "LOCK", True);
        bBlanking = state != None && (state == blank || state == lock);
    }
    if (pData != nullptr) {
        XFree(pData);
    }
    return bBlanking;
}

bool IsServerSaverOn(Display* pDisplay)
{
    int nEventBase = 0;
    int nErrorBase = 0;
    if (XScreenSaverQueryExtension(pDisplay, &nEventBase, &nErrorBase) == False) {
        return false;
    }
    XScreenSaverInfo* pInfo = XScreenSaverAllocInfo();
    if (pInfo == nullptr) {
        return false;
    }
    const bool bOn
        = XScreenSaverQueryInfo(pDisplay, XDefaultRootWindow(pDisplay), pInfo) != 0 && pInfo->state == ScreenSaverOn;
    XFree(pInfo);
    return bOn;
}

} // namespace

int IsX11ScreenSaverActive(void* pDisplay)
{
    auto* pUsed = static_cast<Display*>(pDisplay);
    Display* pOwn = nullptr;
    if (pUsed == nullptr) {
        // Fails at once when $DISPLAY is unset.
        pOwn = XOpenDisplay(nullptr);
        if (pOwn == nullptr) {
            return 0;
        }
        pUsed = pOwn;
    }
    const bool bActive = IsXScreenSaverBlanking(pUsed) || IsServerSaverOn(pUsed);
    if (pOwn != nullptr) {
        XCloseDisplay(pOwn);
    }
    return bActive ? 1 : 0;
}
