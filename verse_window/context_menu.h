#pragma once
// The verse window's context menu, opened by a right click on the window
// (window mode) or on the tray icon (tray mode). It is built anew for each
// opening from the state at that moment.

#include <QMenu>
#include <memory>

struct ContextMenuState {
    bool bFromTray = false;
    bool bDialogOpen = false;
    bool bToolWindowVisible = false;
    bool bVerseWindowVisible = false;
    bool bAutostart = false;
};

// Items carry their command number in QAction::data(); the submenu's action
// carries none. Nothing is connected: the caller runs the chosen command.
std::unique_ptr<QMenu> BuildContextMenu(const ContextMenuState& state, QWidget* pParent = nullptr);
