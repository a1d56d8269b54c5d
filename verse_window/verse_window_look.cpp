#include "verse_window/verse_window_look.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

// The family bits of lfPitchAndFamily.
constexpr unsigned kFamilyMask = 0xF0u;
constexpr unsigned kFamilyRoman = 0x10u;
constexpr unsigned kFamilyModern = 0x30u;
constexpr unsigned kFamilyScript = 0x40u;
constexpr unsigned kFamilyDecorative = 0x50u;

constexpr int kWeightMin = 1;
constexpr int kWeightMax = 1000;
// Beyond any screen; keeps absurd stored heights from reaching the font engine.
constexpr int kMaxPixelSize = 1000;
// Used when no screen is known (none attached yet).
constexpr qreal kFallbackDpi = 96.0;
constexpr qreal kPointsPerInch = 72.0;

QFont::StyleHint StyleHintOf(std::uint8_t pitchAndFamily)
{
    switch (pitchAndFamily & kFamilyMask) {
    case kFamilyRoman:
        return QFont::Serif;
    case kFamilyModern:
        return QFont::Monospace;
    case kFamilyScript:
        return QFont::Cursive;
    case kFamilyDecorative:
        return QFont::Fantasy;
    default:
        // "Don't care" too: the default face is a sans one ("Arial Cyr").
        return QFont::SansSerif;
    }
}

int CellHeight(QFont font, int nPixelSize)
{
    font.setPixelSize(nPixelSize);
    return QFontMetrics(font).height();
}

// The largest pixel size whose cell is not taller than nCellHeight, as the
// Windows font mapper matches a positive height.
int PixelSizeForCell(const QFont& font, int nCellHeight)
{
    const int nFirstCell = std::max(1, CellHeight(font, nCellHeight));
    int nSize = std::max(1, nCellHeight * nCellHeight / nFirstCell);
    while (nSize > 1 && CellHeight(font, nSize) > nCellHeight) {
        --nSize;
    }
    while (CellHeight(font, nSize + 1) <= nCellHeight) {
        ++nSize;
    }
    return nSize;
}

} // namespace

QFont FontFromLogFont(const LogFont& lf)
{
    QFont font(QString::fromStdString(lf.lfFaceName));
    font.setStyleHint(StyleHintOf(lf.lfPitchAndFamily));
    font.setWeight(
        lf.lfWeight == 0 ? QFont::Normal : static_cast<QFont::Weight>(std::clamp(lf.lfWeight, kWeightMin, kWeightMax)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    if (lf.lfHeight < 0) {
        // Guards the negation: INT32_MIN has no positive counterpart.
        font.setPixelSize(static_cast<int>(std::min<std::int64_t>(-std::int64_t{lf.lfHeight}, kMaxPixelSize)));
    } else if (lf.lfHeight > 0) {
        font.setPixelSize(PixelSizeForCell(font, std::min(lf.lfHeight, kMaxPixelSize)));
    }
    return font;
}

LogFont LogFontFromFont(const QFont& font, const LogFont& base)
{
    int nPixelSize = font.pixelSize();
    if (nPixelSize <= 0) {
        const QScreen* pScreen = QGuiApplication::primaryScreen();
        const qreal dpi = pScreen != nullptr ? pScreen->logicalDotsPerInchY() : kFallbackDpi;
        // Clamped before rounding, so that no size can overflow an int.
        const qreal pixels = std::clamp(font.pointSizeF() * dpi / kPointsPerInch, 1.0, qreal{kMaxPixelSize});
        nPixelSize = static_cast<int>(std::lround(pixels));
    }
    LogFont lf = base;
    lf.lfHeight = -std::clamp(nPixelSize, 1, kMaxPixelSize);
    lf.lfWeight = std::clamp(static_cast<int>(font.weight()), kWeightMin, kWeightMax);
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = 0;
    lf.lfStrikeOut = 0;
    const std::string family = font.family().toStdString();
    // A record without a face name would not be read back from the settings.
    if (!family.empty()) {
        lf.lfFaceName = std::string(TruncateFaceName(family));
    }
    return lf;
}

QColor ColorFromColorRef(std::uint32_t cr)
{
    return QColor(
        static_cast<int>(cr & 0xFFu), static_cast<int>((cr >> 8u) & 0xFFu), static_cast<int>((cr >> 16u) & 0xFFu));
}

std::uint32_t ColorRefFromColor(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return static_cast<std::uint32_t>(rgb.red()) | (static_cast<std::uint32_t>(rgb.green()) << 8u)
        | (static_cast<std::uint32_t>(rgb.blue()) << 16u);
}
