/*
 * Reads the window's _NET_WM_STATE list over Qt's own X connection, adds the two skip atoms where
 * absent, and writes the whole list back.
 */
#include "verse_window/verse_window_x11.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

void SetSkipTaskbarHints(QWidget& window)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr) {
        return;
    }
    Display* display = x11->display();
    // winId() creates the native window if there is none yet, so the property has a window to sit
    // on.
    const auto xWindow = static_cast<Window>(window.winId());
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom wanted[] = {XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False),
        XInternAtom(display, "_NET_WM_STATE_SKIP_PAGER", False)};

    // Keep whatever states are already set (Qt's own, from an earlier show).
    std::vector<Atom> atoms;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, xWindow, state, 0, 64, False, XA_ATOM, &type, &format, &count, &remaining, &data)
            == Success
        && data != nullptr) {
        // Format 32 data arrives as an array of C longs, 8 bytes each on 64-bit Linux, which is
        // why the cast to Atom fits.
        if (type == XA_ATOM && format == 32) {
            const auto* existing = reinterpret_cast<const Atom*>(data);
            atoms.assign(existing, existing + count);
        }
        // Xlib allocated the buffer, so it is released even when the type did not match.
        XFree(data);
    }
    for (const Atom atom : wanted) {
        if (std::find(atoms.begin(), atoms.end(), atom) == atoms.end()) {
            atoms.push_back(atom);
        }
    }
    XChangeProperty(display, xWindow, state, XA_ATOM, 32, PropModeReplace,
        reinterpret_cast<unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
    // Xlib only queues the change; flushing sends it now.
    XFlush(display);
}
