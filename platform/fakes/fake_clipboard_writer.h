#pragma once

#include "platform/clipboard_writer.h"

#include <QStringList>

// Keeps what was put on the clipboard; can be told to refuse, as a clipboard
// held by another program would.
class FakeClipboardWriter : public ClipboardWriter {
public:
    bool SetText(const QString& strText) override
    {
        if (m_bRefuse) {
            return false;
        }
        m_texts.append(strText);
        return true;
    }

    void SetRefuse(bool bRefuse) { m_bRefuse = bRefuse; }
    // Every text accepted, oldest first.
    const QStringList& Texts() const { return m_texts; }

private:
    bool m_bRefuse = false;
    QStringList m_texts;
};
