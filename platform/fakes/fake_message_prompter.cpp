/*
 * Appends one record per call, with captions from the same functions the real boxes use, and
 * returns without waiting.
 */
#include "platform/fakes/fake_message_prompter.h"

void FakeMessagePrompter::ShowProgramMessage(QWidget* pOwner, const QString& strText)
{
    m_messages.append({Kind::Program, ProgramMessageCaption(), strText, pOwner});
}

void FakeMessagePrompter::ShowSearchMessage(QWidget* pOwner, const QString& strText)
{
    m_messages.append({Kind::Search, SearchMessageCaption(), strText, pOwner});
}
