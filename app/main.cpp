#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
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

namespace {

// Options of the console mode begin with "--"; the desktop program's switches
// are "/u" and "/min".
bool IsConsoleInvocation(int argc, char* argv[])
{
    return argc < 2 || std::string(argv[1]).starts_with("--");
}

int RunConsole(int argc, char* argv[])
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunConsoleMode(args, std::cout, std::cerr);
}

void ShowProgramMessage(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
                    text, QMessageBox::Ok);
    box.exec();
}

int RunDesktop(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    SingleInstance instance(SingleInstance::DefaultRuntimeFolder());
    const QString configHome = SettingsStore::DefaultConfigHome();
    SettingsStore settings(configHome);
    Autostart autostart(configHome, QCoreApplication::applicationFilePath(), ShowProgramMessage);
    TerminationSignals terminationSignals;
    // The end of the session, by signal or by the session manager's request,
    // ends the run the way a close does.
    QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested, &application,
                     &QCoreApplication::quit);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                     [](QSessionManager& /*manager*/) { QCoreApplication::quit(); });

    CVerseApp app({&instance, &settings, &autostart, ShowProgramMessage,
                   [](const QString& /*title*/, bool /*hidden*/) { return true; }});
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
