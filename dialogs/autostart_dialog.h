#pragma once
// The dialog in which the user decides whether the program starts with the
// user's session, and if so whether it starts hidden. It edits copies of the
// two choices; after OK the caller reads them back from the public members.

#include <cstdint>

#include "dialogs/help_dialog.h"

class QCheckBox;

class CAutostartDlg : public CHelpDialog {
    Q_OBJECT

public:
    // `help` may be null.
    CAutostartDlg(QWidget* pParent, std::int32_t bAutostart, std::int32_t bStartMinimized, HelpOpener* help);

    // Takes both boxes into the members (the disabled one included) and closes with OK.
    void accept() override;

    std::int32_t m_bAutostart;
    std::int32_t m_bStartMinimized;

private:
    QCheckBox* m_pAutostartCheck;
    QCheckBox* m_pBtnMinimized;
};
