#pragma once
// The accelerator table: keys that issue commands in a window whichever of its
// widgets has the focus. Both windows install it, so Ctrl+C copies the shown
// verse from either.

#include <QKeySequence>
#include <array>

class CommandTable;
class QWidget;

struct Accelerator {
    QKeySequence keys;
    int nCommand;
};

const std::array<Accelerator, 1>& AcceleratorTable();

// Makes the accelerators keys of `window` and all its widgets, taken before the
// widgets see them; each runs its command through `commands` (so a disabled
// command is dropped there).
void InstallAccelerators(QWidget* window, CommandTable& commands);
