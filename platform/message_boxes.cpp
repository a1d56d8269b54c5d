/*
 * Shows both kinds of message through one helper, so they differ only in their caption.
 */
#include "platform/message_boxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {

void ShowWarning(QWidget* pOwner, const QString& strCaption, const QString& strText)
{
    QMessageBox box(QMessageBox::Warning, strCaption, strText, QMessageBox::Ok, pOwner);
    // A path in a message must not be taken for markup.
    box.setTextFormat(Qt::PlainText);
    // Blocks the caller until the box is closed, while a nested event loop keeps handling other
    // events.
    box.exec();
}

} // namespace

// Only the last suffix is cut: "a.b.c" gives "a.b".
QString ProgramMessageCaption() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

QString SearchMessageCaption() { return QStringLiteral("Конец поиску !"); }

void QtMessagePrompter::ShowProgramMessage(QWidget* pOwner, const QString& strText)
{
    ShowWarning(pOwner, ProgramMessageCaption(), strText);
}

void QtMessagePrompter::ShowSearchMessage(QWidget* pOwner, const QString& strText)
{
    ShowWarning(pOwner, SearchMessageCaption(), strText);
}
