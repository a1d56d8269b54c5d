#include "platform/clipboard_writer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool QtClipboardWriter::SetText(const QString& strText)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return false;
    }
    QClipboard* pClipboard = QGuiApplication::clipboard();
    if (pClipboard == nullptr) {
        return false;
    }
    auto* pData = new QMimeData;
    pData->setText(strText);
    pClipboard->setMimeData(pData, QClipboard::Clipboard);
    // Qt only warns when the window system refuses ownership; the clipboard then
    // hands out someone else's data instead of ours.
    return pClipboard->mimeData(QClipboard::Clipboard) == pData;
}
