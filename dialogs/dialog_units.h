#pragma once
// Sizes of controls given in dialog units, the measure dialog layouts are
// drawn in: a quarter of the font's average character width across, an
// eighth of its height down, so that controls grow with the user's font.

#include <QSize>

class QFontMetrics;

QSize DialogUnitsToPixels(const QFontMetrics& metrics, int nWidth, int nHeight);
