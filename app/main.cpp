#include <QApplication>
#include <QSessionManager>
#include <iostream>
#include <string>
#include <vector>

#include "app/autostart.h"
#include "app/console_mode.h"
#include "app/settings_store.h"
#include "app/single_instance.h"
#include "app/termination_signals.h"
#include "app/verse_app.h"
#include "core/selection.h"
#include "platform/message_boxes.h"
#include "platform/screen_saver_probe.h"

namespace {

// Options of the console mode begin with "--"; the desktop program's switches
// are "/u" and "/min".
bool IsConsoleInvocation(int argc, char* argv[]) { return argc >= 2 && std::string(argv[1]).starts_with("--"); }

int RunConsole(int argc, char* argv[])
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunConsoleMode(args, std::cout, std::cerr);
}

int RunDesktop(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    SetScreenSaverProbe(&IsScreenSaverActiveOnDesktop);
    QtMessagePrompter prompter;
    const auto showMessage = [&prompter](const QString& text) { prompter.ShowProgramMessage(nullptr, text); };

    SingleInstance instance(SingleInstance::DefaultRuntimeFolder());
    const QString configHome = SettingsStore::DefaultConfigHome();
    SettingsStore settings(configHome);
    Autostart autostart(configHome, QCoreApplication::applicationFilePath(), showMessage);
    TerminationSignals terminationSignals;
    // The end of the session, by signal or by the session manager's request,
    // ends the run the way a close does.
    QObject::connect(
        &terminationSignals, &TerminationSignals::terminationRequested, &application, &QCoreApplication::quit);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
        [](QSessionManager& /*manager*/) { QCoreApplication::quit(); });

    // Seam for the verse window: it is created here once the window layer
    // exists. Without a window the run ends right after start-up.
    const auto createVerseWindow = [](const QString& /*title*/, bool /*hidden*/) { return true; };
    CVerseApp app({&instance, &settings, &autostart, showMessage, createVerseWindow});
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (app.InitInstance(arguments) && !QApplication::topLevelWidgets().isEmpty()) {
        QApplication::exec();
    }
    return app.ExitInstance();
}

} // namespace

int main(int argc, char* argv[])
{
    return IsConsoleInvocation(argc, argv) ? RunConsole(argc, argv) : RunDesktop(argc, argv);
}
