#include "app/desktop.h"

#include <QApplication>
#include <QLocale>
#include <QPixmapCache>
#include <QSessionManager>
#include <memory>

#include "app/autostart.h"
#include "app/command_ids.h"
#include "app/settings_store.h"
#include "app/single_instance.h"
#include "app/termination_signals.h"
#include "app/ui_strings.h"
#include "app/verse_app.h"
#include "core/selection.h"
#include "dialogs/program_dialogs.h"
#include "platform/choosers.h"
#include "platform/clipboard_writer.h"
#include "platform/command_table.h"
#include "platform/help_opener.h"
#include "platform/message_boxes.h"
#include "platform/screen_saver_probe.h"
#include "tool_window/tool_window.h"
#include "verse_window/tray_icon.h"
#include "verse_window/verse_window.h"

namespace {

const QString kTrayTip = QStringLiteral("Zuvoravu du vuzoze zora !");

// The windows of one run: the verse window owns the tool window and the tray icon.
struct Windows {
    std::unique_ptr<ROrizUro> verse;
    CToolWnd* tool = nullptr;
    CTrayIcon2* tray = nullptr;

    // Both windows store what they keep, as a close does.
    void StoreSettings() const
    {
        tool->StoreSettings();
        verse->StoreSettings();
    }
};

} // namespace

int RunDesktop(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's pixmap cache flushes itself on a 30-second timer after each entry
    // the style or an icon puts in, which woke the program while it sat idle;
    // the few small pictures it would keep are drawn again instead.
    QPixmapCache::setCacheLimit(0);
    const UiLanguage language = UiLanguageFor(QLocale());

    SetScreenSaverProbe(&IsScreenSaverActiveOnDesktop);
    QtMessagePrompter prompter;
    QtClipboardWriter clipboard;
    QtHelpOpener help(language == UiLanguage::English ? QStringLiteral("en.html") : QStringLiteral("index.html"));
    QtChoosers choosers;
    ProgramDialogs dialogs(prompter, choosers, help);
    CommandTable commands;
    commands.UpdateOnUserInput();
    const auto showMessage = [&prompter](const QString& text) { prompter.ShowProgramMessage(nullptr, text); };

    SingleInstance instance(SingleInstance::DefaultRuntimeFolder());
    const QString configHome = SettingsStore::DefaultConfigHome();
    SettingsStore settings(configHome);
    Autostart autostart(configHome, QCoreApplication::applicationFilePath(), showMessage);
    Windows windows;
    CVerseApp* pApp = nullptr; // the autostart choice the verse window's commands edit
    bool bEnding = false;      // the program has begun to end: no dialog may open any more

    const auto createVerseWindow = [&](const QString& title, bool hidden) {
        // Every window and the tray icon share the one decoded icon.
        QApplication::setWindowIcon(LoadIconResource(IDI_PROGRAM));
        windows.verse = std::make_unique<ROrizUro>(settings, commands);
        ROrizUro& verse = *windows.verse;
        verse.setWindowTitle(title);
        verse.RegisterCopyCommand(clipboard, prompter);
        windows.tray = new CTrayIcon2(IDS_TRAY_TIP, language, &verse);
        windows.tray->SetTrayIcon(QApplication::windowIcon(), kTrayTip);
        windows.tool = new CToolWnd(&verse, {&settings, &commands, &prompter, windows.tray, &help, &dialogs});
        if (!windows.tool->CreateToolWindow()) {
            return false;
        }
        CToolWnd* tool = windows.tool;
        verse.AttachCommands({tool, windows.tray, &pApp->m_bAutostart, &pApp->m_bStartMinimized, &dialogs, &help,
            [tool] { tool->OnSkins(); }});
        QObject::connect(&verse, &ROrizUro::showToolWindowRequested, windows.tool, [&windows] {
            windows.tool->showNormal();
            windows.tool->raise();
        });
        // Closing the tool window ends the program once the verse window has stored its settings too.
        QObject::connect(windows.tool, &CToolWnd::closeRequested, &verse, &QWidget::close, Qt::QueuedConnection);
        QObject::connect(
            &verse, &ROrizUro::closed, &application,
            [&bEnding] {
                bEnding = true;
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
        if (hidden) {
            windows.tool->SetTopmostFlag(false);
        } else {
            verse.show();
            windows.tool->show();
        }
        if (verse.IsFirstRun()) {
            // Once the event loop runs: the about box, then the autostart choice.
            QMetaObject::invokeMethod(
                &verse,
                [&commands, &bEnding] {
                    commands.Execute(ID_ABOUT);
                    // Closing the program or ending the session closes the about box; nothing more may open then.
                    if (!bEnding) {
                        commands.Execute(ID_AUTOSTART);
                    }
                },
                Qt::QueuedConnection);
        }
        return true;
    };

    QObject::connect(&instance, &SingleInstance::activationRequested, &application, [&windows, &commands] {
        if (windows.verse) {
            commands.Execute(ID_SHOW_WINDOWS);
        }
    });
    // The end of the session, by signal or by the session manager's request,
    // stores the settings as a close does and ends the run.
    const auto endSession = [&windows, &bEnding] {
        bEnding = true;
        if (windows.verse) {
            windows.StoreSettings();
        }
        QCoreApplication::quit();
    };
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested, &application, endSession);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
        [&endSession](QSessionManager& /*manager*/) { endSession(); });

    CVerseApp app({&instance, &settings, &autostart, showMessage, createVerseWindow});
    pApp = &app;
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (app.InitInstance(arguments)) {
        QApplication::exec();
    }
    windows.verse.reset();
    return app.ExitInstance();
}
