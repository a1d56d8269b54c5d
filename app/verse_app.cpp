/*
 * Runs start-up and shutdown through the services passed in. InitInstance returns false when
 * another copy runs, when /u has removed the stored settings and the shortcut, or when the window
 * is not created. Otherwise it sets m_bInitialized, which lets ExitInstance update the autostart
 * entry.
 */
#include "app/verse_app.h"

#include "app/autostart.h"
#include "app/command_line.h"
#include "app/settings_store.h"
#include "app/single_instance.h"

CVerseApp::CVerseApp(Services services) : m_services(std::move(services)) { }

bool CVerseApp::InitInstance(const QStringList& arguments)
{
    if (m_services.instance->ActivateRunningInstance() == 1) {
        return false; // the running copy shows its windows; nothing here is touched
    }
    m_services.autostart->ReadAutostartState(ShortcutName, m_bAutostart, m_bStartMinimized);
    if (ArgumentsContain(arguments, QStringLiteral("/u"))) {
        m_services.settings->RemoveRegistryInfo();
        m_services.autostart->DeleteStartupShortcut(ShortcutName);
        m_services.showMessage(QStringLiteral("Информация о программе из реестра удалена."));
        return false;
    }
    const bool hidden = ArgumentsContain(arguments, QStringLiteral("/min"));
    if (!m_services.createVerseWindow(MainWindowTitle, hidden)) {
        return false;
    }
    m_bInitialized = true;
    return true;
}

int CVerseApp::ExitInstance()
{
    // Still false after an early end; without this check, an m_bAutostart of 1 would write back
    // the shortcut that /u had just deleted.
    if (m_bInitialized) {
        if (m_bAutostart == 1) {
            m_services.autostart->WriteStartupShortcut(
                ShortcutName, m_bStartMinimized == 1 ? QStringLiteral("/min") : QString());
        } else {
            m_services.autostart->DeleteStartupShortcut(ShortcutName);
        }
    }
    return 0;
}
