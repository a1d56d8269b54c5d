#pragma once
// The tool window: a small captioned window owned by the verse window, exactly
// as large as its toolbar. It drives the selection: previous and next, the
// search, the auto-show timer, keep-on-top and hiding to the tray; it restores
// the selection from "Main" when created and stores it when destroyed.

#include <QTimer>
#include <QWidget>
#include <string_view>

#include "tool_window/search_combo.h"
#include "tool_window/skin_tool_bar.h"
#include "tool_window/tool_dialogs.h"

class CommandTable;
class MessagePrompter;
class ROrizUro;
class CTrayIcon2;
class HelpOpener;
class SettingsStore;
class ToolDialogs;

class CToolWnd : public QWidget {
    Q_OBJECT

public:
    struct Services {
        SettingsStore* settings;
        CommandTable* commands;
        MessagePrompter* messages;
        // Where the tray icon is, for the zoom when hiding; may be null.
        CTrayIcon2* tray;
        // F1: the tool window's page, or the search box's when it has the focus; may be null.
        HelpOpener* help;
        ToolDialogs* dialogs;
    };

    static constexpr int HelpContext = 999;
    static constexpr int SearchBoxHelpContext = 7;

    CToolWnd(ROrizUro* verseWindow, Services services);
    ~CToolWnd() override;

    // Creates the toolbar and search box, restores the settings and shows the current verse.
    bool CreateToolWindow();

    // -1 leaves the verse (or the title) as it is.
    void ShowVerse(int verse, int topic, bool bFlash);
    void LoadSettings(std::string_view section);
    void SaveSettings(std::string_view section);
    void StartAutoShowTimer();
    // Stores "Main" and the placement; also run when the session ends.
    void StoreSettings();

    CSkinToolBar& ToolBar() { return m_wndToolBar; }
    bool IsTopmost() const { return m_bTopmost; }
    bool IsAutoShowTimerRunning() const { return m_autoShowTimer.isActive(); }
    void SetTopmostFlag(bool bTopmost) { m_bTopmost = bTopmost; }

    // The auto-show interval for a number of minutes; 0 runs at the shortest
    // period that is not a busy loop.
    static int AutoShowIntervalMs(int minutes);

    // The skin dialog over this window's toolbar. The verse window, its only
    // caller, holds the dialog-open flag around it.
    void OnSkins();

signals:
    // The user closed the tool window: the program ends.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RegisterCommands();
    void OnPrevious();
    void OnNext();
    void OnSearch();
    void StartSearch();
    void EndSearch();
    void OnTopmost();
    void OnHideToTray();
    void OnSetupShow();
    void ApplyShowSetup(const ShowSetupChoice& choice);
    void OnAbout();
    void OnAutoShowTick();

    ROrizUro* m_pVerseWnd;
    Services m_services;
    QTimer m_autoShowTimer;
    CSearchCombo* m_pSearchBox = nullptr; // owned by the toolbar
    CSkinToolBar m_wndToolBar;
    bool m_bTopmost = false;
};
