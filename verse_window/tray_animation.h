#pragma once
// The zoom between a window and the notification-area icon: a thin outline
// that runs from one rectangle to the other in a fraction of a second, drawn
// by a small frame window of its own. It only draws; hiding or showing the
// window stays with the caller.

#include <QPointer>
#include <QRect>
#include <QWidget>

enum class TrayZoom {
    ToTray,  // from the window into the icon, as the window hides
    FromTray // from the icon out to the window, as it is shown
};

// How long one zoom runs.
constexpr int kTrayZoomMilliseconds = 180;

// Starts the zoom between `window`'s frame and `trayGeometry` and returns at
// once. Nothing happens when either rectangle is empty (the host does not tell
// where its icon is). Returns the frame, which deletes itself when done; null
// when nothing was started.
QPointer<QWidget> AnimateTray(const QWidget* window, const QRect& trayGeometry, TrayZoom direction);
