#pragma once
// The program's pictures, painted from code so that they can be rebuilt and
// reviewed like any other source. Only painter paths, no text: the generator
// needs no fonts and no display.

#include <QImage>
#include <QPainterPath>
#include <array>
#include <initializer_list>

// Transparent colour of toolbar skins.
inline constexpr QRgb kSkinKey = 0xFFFF00FF;
// Transparent colour of the topic tree's pictures.
inline constexpr QRgb kTreeMask = 0xFF000080;

// Sizes of the program icon: the window and tray sizes and the desktop's.
inline constexpr std::array<int, 6> kIconSizes = {16, 32, 48, 64, 128, 256};

// 198 x 44: nine 22 x 22 buttons, normal row over hot row, on kSkinKey.
QImage DrawToolbarSkin();

// 51 x 17: open book, closed book, page, on kTreeMask.
QImage DrawTreePictures();

// 115 x 180: the about dialog's picture.
QImage DrawAboutPicture();

// size x size with a transparent background; small sizes get their own,
// simpler drawing rather than a scaled-down large one.
QImage DrawProgramIcon(int size);

// A path through the points in order; a polygon also closes back to the first.
inline QPainterPath Polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    for (const QPointF& point : points) {
        if (path.elementCount() == 0) {
            path.moveTo(point);
        } else {
            path.lineTo(point);
        }
    }
    return path;
}

inline QPainterPath Polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path = Polyline(points);
    path.closeSubpath();
    return path;
}

// Turns a picture painted with antialiasing on a transparent background into
// one on the exact colour `key`: pixels at least half covered become opaque,
// their uncovered share mixed with `edge` so that the rim stays smooth; the
// others become exactly `key`. Blending into the key colour itself would leave
// a fringe of near-key pixels that no longer count as transparent.
QImage OnKeyColour(const QImage& painted, QRgb key, QRgb edge);
