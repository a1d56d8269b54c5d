/*
 * Runs each dialog as a local object, from construction through DoModal() to its end, and passes
 * on the message, chooser and help services it needs. Where the caller needs the result, it is
 * copied from the dialog's public members after an answer of 1, before the dialog is destroyed.
 */
#include "dialogs/program_dialogs.h"

#include "dialogs/about_dialog.h"
#include "dialogs/appearance_dialog.h"
#include "dialogs/autostart_dialog.h"
#include "dialogs/show_setup_dialog.h"
#include "dialogs/skin_dialog.h"
#include "tool_window/skin_tool_bar.h"

ProgramDialogs::ProgramDialogs(MessagePrompter& messages, Choosers& choosers, HelpOpener& help)
    : m_messages(messages), m_choosers(choosers), m_help(help)
{
}

std::optional<ShowSetupChoice> ProgramDialogs::RunShowSetup(QWidget* pParent)
{
    CShowSetupDlg dialog(pParent, m_messages, &m_help);
    // After Cancel the members may already hold edits, so they must not be read as a choice.
    if (dialog.DoModal() != 1) {
        return std::nullopt;
    }
    ShowSetupChoice choice;
    choice.bAutoShow = dialog.m_bAutoShow;
    choice.nMinutes = dialog.m_nMinutes;
    choice.bRandom = dialog.m_bRandom;
    choice.nTopic = dialog.m_nTopic;
    return choice;
}

void ProgramDialogs::RunAbout(QWidget* pParent)
{
    CAboutDlg dialog(pParent, &m_help);
    dialog.DoModal();
}

void ProgramDialogs::RunSkins(QWidget* pParent, CSkinToolBar& toolBar)
{
    CSkinDlg dialog(pParent, toolBar, toolBar.GetSkinPath(), m_choosers, m_messages, &m_help);
    dialog.DoModal();
}

void ProgramDialogs::RunAppearance(ROrizUro& verseWindow)
{
    CAppearanceDlg dialog(verseWindow, m_choosers, &m_help);
    dialog.DoModal();
}

bool ProgramDialogs::RunAutostart(QWidget* pParent, std::int32_t& bAutostart, std::int32_t& bStartMinimized)
{
    CAutostartDlg dialog(pParent, bAutostart, bStartMinimized, &m_help);
    // Returns before the assignments, so after Cancel the caller's two values are untouched.
    if (dialog.DoModal() != 1) {
        return false;
    }
    bAutostart = dialog.m_bAutostart;
    bStartMinimized = dialog.m_bStartMinimized;
    return true;
}
