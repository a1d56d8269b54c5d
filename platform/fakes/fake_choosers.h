#pragma once

#include "platform/choosers.h"

#include <QList>
#include <QStringList>
#include <utility>

// Answers each chooser with the next queued answer (cancelled once the queue
// is empty) and records what each was opened on.
class FakeChoosers : public Choosers {
public:
    std::optional<QFont> ChooseFont(QWidget* pOwner, const QFont& initial) override
    {
        m_pLastOwner = pOwner;
        m_fontsOpened.append(initial);
        return m_fontAnswers.isEmpty() ? std::nullopt : m_fontAnswers.takeFirst();
    }

    std::optional<QColor> ChooseColor(QWidget* pOwner, const QColor& initial) override
    {
        m_pLastOwner = pOwner;
        m_coloursOpened.append(initial);
        return m_colourAnswers.isEmpty() ? std::nullopt : m_colourAnswers.takeFirst();
    }

    QString ChooseOpenFile(QWidget* pOwner, const QString& strFilter) override
    {
        m_pLastOwner = pOwner;
        m_filtersOpened.append(strFilter);
        return m_fileAnswers.isEmpty() ? QString() : m_fileAnswers.takeFirst();
    }

    // std::nullopt or an empty path answers "cancelled".
    void QueueFont(std::optional<QFont> font) { m_fontAnswers.append(std::move(font)); }
    void QueueColor(std::optional<QColor> colour) { m_colourAnswers.append(colour); }
    void QueueFile(const QString& strPath) { m_fileAnswers.append(strPath); }

    // What each chooser started from, oldest first.
    const QList<QFont>& FontsOpened() const { return m_fontsOpened; }
    const QList<QColor>& ColoursOpened() const { return m_coloursOpened; }
    const QStringList& FiltersOpened() const { return m_filtersOpened; }
    QWidget* LastOwner() const { return m_pLastOwner; }

private:
    QList<std::optional<QFont>> m_fontAnswers;
    QList<std::optional<QColor>> m_colourAnswers;
    QStringList m_fileAnswers;
    QList<QFont> m_fontsOpened;
    QList<QColor> m_coloursOpened;
    QStringList m_filtersOpened;
    QWidget* m_pLastOwner = nullptr;
};
