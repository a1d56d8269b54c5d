#pragma once
// The application object: start-up (one copy per user, settings, autostart
// state, the command line, the verse window) and shutdown (the autostart entry
// brought into line with the user's choice).

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class Autostart;
class SettingsStore;
class SingleInstance;

inline const QString MainWindowTitle = QStringLiteral("Strofiki Forever !!!");
inline const QString ShortcutName = QStringLiteral("Strofiki for every day");

class CVerseApp {
public:
    struct Services {
        SingleInstance* instance;
        SettingsStore* settings;
        Autostart* autostart;
        std::function<void(const QString&)> showMessage;
        // Creates the verse window (and with it the tool window), hidden when asked.
        std::function<bool(const QString& title, bool hidden)> createVerseWindow;
    };

    explicit CVerseApp(Services services);

    // `arguments` without the program's own path. True to run the event loop.
    bool InitInstance(const QStringList& arguments);
    // Returns the exit code.
    int ExitInstance();

    std::int32_t m_bAutostart = 0;
    std::int32_t m_bStartMinimized = 0;

private:
    Services m_services;
    bool m_bInitialized = false;
};
