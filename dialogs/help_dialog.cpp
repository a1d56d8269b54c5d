/*
 * Gives modal dialogs their window flags, result numbers, screen position and F1 key. F1 goes
 * through keyPressEvent() to OpenHelp(), which picks the contents page or the context given to the
 * constructor.
 */
#include "dialogs/help_dialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "platform/help_opener.h"

CHelpDialog::CHelpDialog(QWidget* pParent, HelpOpener* help, int nHelpContext)
    : QDialog(pParent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowSystemMenuHint),
      m_pHelp(help), m_nHelpContext(nHelpContext)
{
}

int CHelpDialog::DoModal() { return exec() == QDialog::Accepted ? 1 : 2; }

void CHelpDialog::CentreOnScreen()
{
    QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // Settles the size first, since the centring is worked out from it.
    adjustSize();
    QRect frame = frameGeometry();
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
}

void CHelpDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OpenHelp();
    } else {
        // Passing other keys on keeps Escape and Enter working as in any QDialog.
        QDialog::keyPressEvent(event);
    }
}

void CHelpDialog::OpenHelp()
{
    if (m_pHelp != nullptr) {
        if (m_nHelpContext == ContentsPage) {
            m_pHelp->OpenContents();
        } else {
            m_pHelp->OpenContext(m_nHelpContext);
        }
    }
}
