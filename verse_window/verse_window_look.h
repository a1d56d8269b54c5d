#pragma once
// The verse window's font record and colour values as Qt draws them.

#include <QColor>
#include <QFont>
#include <cstdint>

#include "formats/log_font.h"

// Negative lfHeight is the character (em) height in pixels, positive the cell
// height (ascent plus descent), 0 Qt's default size. The weight keeps its value
// on Qt's 1..1000 scale (0 means normal). A missing face is left to fontconfig's
// substitution, steered by the pitch-and-family byte towards a like face.
// lfCharSet, lfWidth and the angles do not affect drawing.
QFont FontFromLogFont(const LogFont& lf);

// 0x00BBGGRR.
QColor ColorFromColorRef(std::uint32_t cr);
