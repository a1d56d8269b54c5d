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

// The record of a font a chooser gave, on top of `base`: the pixel size as a
// negative lfHeight (a point size is turned into pixels at the primary screen's
// logical resolution), the weight, italic, and the family cut to
// LogFontFaceNameMax characters. Underline and strike-out are cleared; the
// character set, width, angles, precisions, quality and pitch-and-family are
// those of `base`.
LogFont LogFontFromFont(const QFont& font, const LogFont& base);

// 0x00BBGGRR.
QColor ColorFromColorRef(std::uint32_t cr);
// The colour's red, green and blue as 0x00BBGGRR; alpha is dropped.
std::uint32_t ColorRefFromColor(const QColor& colour);
