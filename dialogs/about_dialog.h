#pragma once
// The about dialog: the collection's preface beside a picture, the program
// icon, a button and F1 for the help's contents page, the web and mail links
// and the credit line. Its one button, OK, has the cancel role, so DoModal()
// always answers 2.

#include "dialogs/help_dialog.h"
#include "dialogs/static_link.h"

class HelpOpener;

class CAboutDlg : public CHelpDialog {
    Q_OBJECT

public:
    // `help` may be null: the help button and F1 then open nothing. The two
    // links open their targets with `openUrl` and beep with `beep` when that
    // fails; empty ones stand for the desktop's (see CStaticLink).
    CAboutDlg(QWidget* pParent, HelpOpener* help, CStaticLink::UrlOpener openUrl = {}, CStaticLink::Beeper beep = {});

    CStaticLink* MailLink() const { return m_mailLink; }
    CStaticLink* WebLink() const { return m_webLink; }

private:
    CStaticLink* m_mailLink;
    CStaticLink* m_webLink;
};
