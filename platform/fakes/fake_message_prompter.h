#pragma once

#include "platform/message_boxes.h"

#include <QList>
#include <QString>

// Records the boxes a window would show, with the caption the real box would carry.
class FakeMessagePrompter : public MessagePrompter {
public:
    enum class Kind { Program, Search };

    struct Message {
        Kind kind = Kind::Program;
        QString strCaption;
        QString strText;
        QWidget* pOwner = nullptr;
    };

    void ShowProgramMessage(QWidget* pOwner, const QString& strText) override;
    void ShowSearchMessage(QWidget* pOwner, const QString& strText) override;

    const QList<Message>& Messages() const { return m_messages; }
    void Clear() { m_messages.clear(); }

private:
    QList<Message> m_messages;
};
