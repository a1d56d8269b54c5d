#include "dialogs/dialog_units.h"

#include <QFontMetrics>
#include <QString>

QSize DialogUnitsToPixels(const QFontMetrics& metrics, int nWidth, int nHeight)
{
    // The average width of the Latin letters, rounded to the nearest pixel.
    const int nAdvance
        = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int nBaseX = (nAdvance / 26 + 1) / 2;
    const int nBaseY = metrics.height();
    return {nWidth * nBaseX / 4, nHeight * nBaseY / 8};
}
