#pragma once
// The base of the program's modal dialogs: a fixed-size dialog with a caption
// and a close box (no context-help button) whose F1 opens its help page.

#include <QDialog>

class HelpOpener;

class CHelpDialog : public QDialog {
    Q_OBJECT

public:
    // F1 opens the contents page instead of a context.
    static constexpr int ContentsPage = -1;

    // `help` may be null: F1 then opens nothing.
    CHelpDialog(QWidget* pParent, HelpOpener* help, int nHelpContext);

    // Runs the dialog modally: 1 for OK (accepted), 2 for Cancel or the close box.
    virtual int DoModal();

    // Puts the dialog in the middle of the screen its parent is on (or the
    // primary one); call once the layout has its size.
    void CentreOnScreen();

protected:
    // What F1 opens: the dialog's help context or the contents page.
    void OpenHelp();
    void keyPressEvent(QKeyEvent* event) override;

private:
    HelpOpener* m_pHelp;
    int m_nHelpContext;
};
