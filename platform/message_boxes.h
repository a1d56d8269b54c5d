#pragma once

#include <QString>

class QWidget;

// The program's two kinds of message box, both with a warning icon and an OK
// button. Windows show their messages through this, so that tests can put a
// recorder in place of the real boxes.
class MessagePrompter {
public:
    virtual ~MessagePrompter() = default;

    // The general box (shortcut, skin, clipboard and similar messages), captioned
    // with ProgramMessageCaption().
    virtual void ShowProgramMessage(QWidget* pOwner, const QString& strText) = 0;
    // The search's box, captioned SearchMessageCaption().
    virtual void ShowSearchMessage(QWidget* pOwner, const QString& strText) = 0;
};

// The program file's name without its extension: "strofiki" when installed.
QString ProgramMessageCaption();
// "Конец поиску !"
QString SearchMessageCaption();

// Modal QMessageBox windows owned by the given widget; the text is shown as
// plain text, exactly as given.
class QtMessagePrompter : public MessagePrompter {
public:
    void ShowProgramMessage(QWidget* pOwner, const QString& strText) override;
    void ShowSearchMessage(QWidget* pOwner, const QString& strText) override;
};
