#pragma once
// The object names of a dialog's widgets in the order Tab visits them.

#include <QStringList>
#include <QWidget>

inline QStringList TabOrder(QWidget* pFirst)
{
    QStringList names{pFirst->objectName()};
    for (QWidget* pWidget = pFirst->nextInFocusChain(); pWidget != pFirst; pWidget = pWidget->nextInFocusChain()) {
        if ((pWidget->focusPolicy() & Qt::TabFocus) != 0) {
            names.append(pWidget->objectName());
        }
    }
    return names;
}
