#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QWidget;

// The desktop's font, colour and open-file dialogs. Dialogs open them through
// this, so that tests can answer in the user's place.
class Choosers {
public:
    virtual ~Choosers() = default;

    // The font the user confirmed, starting from `initial`; empty when cancelled.
    virtual std::optional<QFont> ChooseFont(QWidget* pOwner, const QFont& initial) = 0;
    // The colour the user confirmed, starting from `initial`; empty when cancelled.
    virtual std::optional<QColor> ChooseColor(QWidget* pOwner, const QColor& initial) = 0;
    // The full path of one existing file matching the filter (in QFileDialog's
    // "Description (*.ext)" form); empty when cancelled.
    virtual QString ChooseOpenFile(QWidget* pOwner, const QString& strFilter) = 0;
};

// QFontDialog, QColorDialog and QFileDialog, modal over their owner.
class QtChoosers : public Choosers {
public:
    // No effects are offered: the result carries neither underline nor strike-out.
    std::optional<QFont> ChooseFont(QWidget* pOwner, const QFont& initial) override;
    std::optional<QColor> ChooseColor(QWidget* pOwner, const QColor& initial) override;
    QString ChooseOpenFile(QWidget* pOwner, const QString& strFilter) override;
};
