/*
 * Declares one class that answers both windows' requests for dialogs, so a single object can be
 * handed to either of them.
 */
#pragma once
// The program's real dialogs, as the two windows open them.

#include "tool_window/tool_dialogs.h"
#include "verse_window/verse_dialogs.h"

class Choosers;
class HelpOpener;
class MessagePrompter;

class ProgramDialogs : public ToolDialogs, public VerseDialogs {
public:
    ProgramDialogs(MessagePrompter& messages, Choosers& choosers, HelpOpener& help);

    std::optional<ShowSetupChoice> RunShowSetup(QWidget* pParent) override;
    void RunAbout(QWidget* pParent) override;
    void RunSkins(QWidget* pParent, CSkinToolBar& toolBar) override;
    void RunAppearance(ROrizUro& verseWindow) override;
    bool RunAutostart(QWidget* pParent, std::int32_t& bAutostart, std::int32_t& bStartMinimized) override;

private:
    // These three are borrowed: they must outlive this object, which hands them to each dialog
    // that uses them.
    MessagePrompter& m_messages;
    Choosers& m_choosers;
    HelpOpener& m_help;
};
