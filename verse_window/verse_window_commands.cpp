// The verse window's commands and its context menu.

#include <QMenu>

#include "app/command_ids.h"
#include "app/dialog_state.h"
#include "platform/command_table.h"
#include "verse_window/context_menu.h"
#include "verse_window/tray_animation.h"
#include "verse_window/tray_icon.h"
#include "verse_window/verse_dialogs.h"
#include "verse_window/verse_window.h"

// The services are stored before anything is registered, because the handlers use m_pServices
// without checking it. Call this once: a second call would connect the tray's signals again, and
// one click would then be answered twice.
void ROrizUro::AttachCommands(CommandServices services)
{
    m_pServices = std::make_unique<CommandServices>(std::move(services));
    m_commands.Register(ID_APPEARANCE, [this] { OnAppearance(); });
    m_commands.Register(ID_AUTOSTART, [this] { OnAutostart(); });
    m_commands.Register(ID_SKINS, [this] { OnSkins(); });
    m_commands.Register(ID_SHOW_WINDOWS, [this] { OnShowWindows(); });
    m_commands.Register(ID_CLOSE_ALL, [this] { OnCloseAll(); });
    if (CTrayIcon2* tray = m_pServices->tray) {
        connect(tray, &CTrayIcon2::contextMenuRequested, this,
            [this](QPoint globalPos) { ShowContextMenu(true, globalPos); });
        connect(tray, &CTrayIcon2::showWindowsRequested, this, [this] { m_commands.Execute(ID_SHOW_WINDOWS); });
    }
}

// Needs AttachCommands to have run; ShowContextMenu checks that before calling. The state is a
// snapshot, so a menu is built anew for each opening.
std::unique_ptr<QMenu> ROrizUro::BuildContextMenu(bool bFromTray) const
{
    ContextMenuState state;
    state.bFromTray = bFromTray;
    state.bDialogOpen = g_dialogOpen != 0;
    state.bToolWindowVisible = m_pServices->toolWindow->isVisible();
    state.bVerseWindowVisible = isVisible();
    state.bAutostart = *m_pServices->pAutostart != 0;
    return ::BuildContextMenu(state);
}

void ROrizUro::ShowContextMenu(bool bFromTray, QPoint globalPos)
{
    if (!m_pServices) {
        return;
    }
    std::unique_ptr<QMenu> menu = BuildContextMenu(bFromTray);
    if (isVisible()) {
        raise();
        activateWindow();
    }
    update();
    const QAction* chosen = menu->exec(globalPos);
    // Zero stands for a menu dismissed without a choice. The id must be read before menu.reset(),
    // since the action may go with its menu.
    const int nCommand = chosen != nullptr ? chosen->data().toInt() : 0;
    menu.reset();
    // Run after the menu is gone, so that a dialog does not open inside the menu's loop.
    if (nCommand != 0) {
        m_commands.Execute(nCommand);
    }
}

void ROrizUro::OnAppearance()
{
    if (g_dialogOpen == 1) {
        return;
    }
    const DialogOpenScope dialogOpen;
    m_pServices->dialogs->RunAppearance(*this);
}

void ROrizUro::OnAutostart()
{
    if (g_dialogOpen == 1) {
        return;
    }
    const DialogOpenScope dialogOpen;
    // The dialog edits copies, and the application's values change only after OK.
    std::int32_t bAutostart = *m_pServices->pAutostart;
    std::int32_t bStartMinimized = *m_pServices->pStartMinimized;
    if (m_pServices->dialogs->RunAutostart(this, bAutostart, bStartMinimized)) {
        *m_pServices->pAutostart = bAutostart;
        *m_pServices->pStartMinimized = bStartMinimized;
    }
}

void ROrizUro::OnSkins()
{
    if (g_dialogOpen == 1) {
        return;
    }
    const DialogOpenScope dialogOpen;
    // runSkinDialog must hold a callable, as calling an empty std::function throws.
    m_pServices->runSkinDialog();
}

void ROrizUro::OnShowWindows()
{
    QWidget* toolWindow = m_pServices->toolWindow;
    // The zoom has to start before showNormal(), while the tool window still counts as hidden. An
    // empty tray geometry just means no zoom. The verse window is raised and activated last, so it
    // is the one that asks for the focus.
    if (!toolWindow->isVisible() && m_pServices->tray != nullptr) {
        AnimateTray(toolWindow, m_pServices->tray->Geometry(), TrayZoom::FromTray);
    }
    toolWindow->showNormal();
    toolWindow->raise();
    showNormal();
    raise();
    activateWindow();
}

// Asks just the tool window to close; this window is not closed here. If the tool window is
// destroyed first, Qt drops the queued call.
void ROrizUro::OnCloseAll()
{
    // Posted: the tool window closes once the command that asked has returned.
    QMetaObject::invokeMethod(m_pServices->toolWindow, &QWidget::close, Qt::QueuedConnection);
}
