/*
 * Builds a menu whose items depend on where it was opened and on which windows are showing.
 * AddCommand stores the command number in an item and hands the item back, so that the caller can
 * go on to check, disable or mark it.
 */
#include "verse_window/context_menu.h"

#include "app/command_ids.h"

namespace {

QAction* AddCommand(QMenu& menu, const QString& strLabel, int nCommand)
{
    QAction* action = menu.addAction(strLabel);
    action->setData(nCommand);
    return action;
}

} // namespace

// The caller owns the menu even when a parent is given. It must let go of the menu before that
// parent is destroyed, since a QObject deletes its children as well.
std::unique_ptr<QMenu> BuildContextMenu(const ContextMenuState& state, QWidget* pParent)
{
    auto menu = std::make_unique<QMenu>(pParent);
    // Owned by the menu, so destroying the menu takes the submenu with it.
    auto* settingsMenu = new QMenu(QStringLiteral("Настройки"), menu.get());
    AddCommand(*settingsMenu, QStringLiteral("Просмотр"), ID_SETUP_SHOW);
    AddCommand(*settingsMenu, QStringLiteral("Вид"), ID_APPEARANCE);
    QAction* autostart = AddCommand(*settingsMenu, QStringLiteral("Автозагрузка"), ID_AUTOSTART);
    AddCommand(*settingsMenu, QStringLiteral("Скины"), ID_SKINS);
    autostart->setCheckable(true);
    autostart->setChecked(state.bAutostart);

    // The submenu's own action is kept because disabling it blocks the whole submenu at once.
    QAction* settingsItem = menu->addMenu(settingsMenu);
    if (!state.bFromTray) {
        AddCommand(*menu, QStringLiteral("В клипборд"), ID_COPY_VERSE);
    }
    AddCommand(*menu, QStringLiteral("Кто есть кто ?"), ID_ABOUT)->setEnabled(!state.bDialogOpen);
    menu->addSeparator();
    AddCommand(*menu, QStringLiteral("Свернуть в трэй"), ID_HIDE_TO_TRAY)->setEnabled(state.bToolWindowVisible);
    if (state.bFromTray) {
        settingsItem->setEnabled(!state.bDialogOpen);
        // With both windows hidden, showing them becomes the default item; if either is visible,
        // the item is left out.
        if (!state.bToolWindowVisible && !state.bVerseWindowVisible) {
            menu->setDefaultAction(AddCommand(*menu, QStringLiteral("Показать строфики !"), ID_SHOW_WINDOWS));
        }
    }
    menu->addSeparator();
    AddCommand(*menu, QStringLiteral("Закрыть"), ID_CLOSE_ALL);
    return menu;
}
