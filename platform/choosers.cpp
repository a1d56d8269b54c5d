#include "platform/choosers.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

std::optional<QFont> QtChoosers::ChooseFont(QWidget* pOwner, const QFont& initial)
{
    bool bOk = false;
    QFont font = QFontDialog::getFont(&bOk, initial, pOwner);
    if (!bOk) {
        return std::nullopt;
    }
    // Qt's dialog always shows its effects box; the program has no use for them.
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

std::optional<QColor> QtChoosers::ChooseColor(QWidget* pOwner, const QColor& initial)
{
    const QColor colour = QColorDialog::getColor(initial, pOwner);
    if (!colour.isValid()) {
        return std::nullopt;
    }
    return colour;
}

QString QtChoosers::ChooseOpenFile(QWidget* pOwner, const QString& strFilter)
{
    // getOpenFileName asks for one existing file.
    return QFileDialog::getOpenFileName(pOwner, QString(), QString(), strFilter);
}
