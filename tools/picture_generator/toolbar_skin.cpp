/*
 * Paints nine round buttons in two symbol colours on a transparent sheet, then flattens the sheet
 * onto the key colour. DrawButton lays down a disc, a shine and the path that Symbol picks for the
 * index. The symbol builders return filled outlines in the coordinates of one 22-unit cell, with
 * strokes already turned into areas, so a single brush without a pen paints them. OnKeyColour has
 * to come last, because the blending before it needs real alpha and its result has none.
 */
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <functional>

#include "pictures.h"

namespace {

constexpr int kCell = 22;
// Has to agree with the switch in Symbol: indices 0 to 7 have their own case and 8 falls to the
// default, so a larger count would only repeat the last symbol.
constexpr int kPictureCount = 9;
constexpr QPointF kCentre(11.0, 11.0);
// Around the centre at 11 this reaches from 0.6 to 21.4, so the rim stays inside its 22-pixel
// cell.
constexpr qreal kDiscRadius = 10.4;
constexpr qreal kStroke = 2.0;

const QColor kDiscTop(86, 96, 114);
const QColor kDiscBottom(30, 35, 44);
const QColor kDiscRim(18, 21, 27);
// Shown on the rim where the disc half covers a pixel; a neutral grey reads as
// smoothing on light and dark toolbars alike.
constexpr QRgb kEdge = 0xFF9A9A9A;

const QColor kNormalSymbol(250, 250, 250);
const QColor kHotSymbol(96, 232, 104);

// Turns a line into the area it would cover. Merging the overlaps gives the callers a plain
// outline that they can unite with other shapes or cut away.
QPainterPath Stroked(const QPainterPath& path, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path).simplified();
}

QPainterPath Line(QPointF from, QPointF to)
{
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

QPainterPath Circle(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// The two directions mirror each other about x = 11: a tip at 16 becomes 22 - 16 = 6, a tail at
// 5.5 becomes 16.5 and a barb at 11.5 becomes 10.5. A change to one value needs the same change in
// its partner.
QPainterPath Arrow(bool pointsRight)
{
    const qreal tip = pointsRight ? 16.0 : 6.0;
    const qreal tail = pointsRight ? 5.5 : 16.5;
    const qreal barb = pointsRight ? 11.5 : 10.5;
    QPainterPath path = Line({tail, 11}, {tip, 11});
    path.moveTo(barb, 6.5);
    path.lineTo(tip, 11);
    path.lineTo(barb, 15.5);
    return Stroked(path, kStroke);
}

// The page's outline; its lines of text are cut out of it, so they show the disc.
QPainterPath SheetOfPaper()
{
    QPainterPath page = Polygon({{6.5, 4.5}, {12.5, 4.5}, {15.5, 7.5}, {15.5, 17.5}, {6.5, 17.5}});
    QPainterPath fold = Polygon({{12.0, 4.0}, {12.0, 8.0}, {16.0, 8.0}});
    QPainterPath cuts = Stroked(fold, 1.0);
    for (const qreal y : {10.5, 12.5, 14.5}) {
        // Starting half a unit above y with height 1 cuts exactly one pixel row: 10.5 gives 10 to
        // 11. That first row ends at x = 11, the lower two at 14.
        cuts.addRect(QRectF(8.0, y - 0.5, y < 11 ? 3.0 : 6.0, 1.0));
    }
    return page.subtracted(cuts);
}

QPainterPath Magnifier(QPointF centre, qreal radius, qreal handleLength)
{
    QPainterPath path = Stroked(Circle(centre, radius), kStroke);
    // Dividing by the square root of 2 gives the point on the circle at 45 degrees, and 0.9 moves
    // it outwards. For radius 4.2 the offset is 2.97 + 0.9 = 3.87 on both axes, about 5.5 from the
    // centre. The ring ends at 5.2, so the handle's round cap of 1.5 overlaps it without reaching
    // into the lens.
    const qreal start = radius / 1.41421356 + 0.9;
    const QPointF from = centre + QPointF(start, start);
    const QPointF to = from + QPointF(handleLength, handleLength);
    return path.united(Stroked(Line(from, to), 3.0));
}

QPainterPath TriangleOverBar()
{
    QPainterPath path = Polygon({{11, 4.5}, {17, 12.5}, {5, 12.5}});
    path = path.united(Stroked(path, 1.0)); // rounds the corners a little
    // The widened triangle ends at y = 13 and the bar starts at 15, so the two never touch and
    // need no union.
    path.addRect(QRectF(5, 15, 12, 2.5));
    return path.simplified();
}

// An open-ended spanner lying from the upper left to the lower right.
QPainterPath Spanner()
{
    const QPointF head(8.0, 8.0);
    QPainterPath path = Circle(head, 4.3);
    path = path.united(Stroked(Line(head, {16.0, 16.0}), 3.2));
    QPainterPath jaw;
    // The slot is laid out pointing up from the origin. It is longer than the head's radius of
    // 4.3, so that it cuts right through the rim and leaves the jaw open.
    jaw.addRect(QRectF(-1.3, -6.0, 2.6, 6.0));
    QTransform toHead;
    toHead.translate(head.x(), head.y());
    // Points are rotated first and moved to the head afterwards, although the calls stand the
    // other way round. The turn of -45 degrees points the slot to the upper left, away from the
    // handle; the small circle rounds its bottom.
    toHead.rotate(-45.0);
    path = path.subtracted(toHead.map(jaw).united(toHead.map(Circle({0, 0}, 1.3))));
    return path.simplified();
}

QPainterPath StackedLines()
{
    QPainterPath path;
    for (const qreal y : {7.0, 11.0, 15.0}) {
        path.addPath(Line({6.5, y}, {15.5, y}));
    }
    return Stroked(path, kStroke);
}

QPainterPath QuestionMark()
{
    QPainterPath path;
    path.moveTo(7.6, 8.4);
    path.cubicTo(7.6, 6.2, 9.2, 5.0, 11.0, 5.0);
    path.cubicTo(12.9, 5.0, 14.4, 6.3, 14.4, 8.1);
    path.cubicTo(14.4, 10.3, 11.0, 10.6, 11.0, 13.0);
    path.lineTo(11.0, 13.3);
    QPainterPath mark = Stroked(path, 2.3);
    // The stroked stem ends at 13.3 + 1.15 = 14.45 and the dot begins at 16.6 - 1.45 = 15.15,
    // which keeps a gap of 0.7 between them.
    mark.addPath(Circle({11.0, 16.6}, 1.45));
    return mark.simplified();
}

// Search again: a smaller magnifier and a pointer on to the next find.
QPainterPath MagnifierWithArrow()
{
    QPainterPath path = Magnifier({7.8, 10.2}, 3.3, 2.4);
    QPainterPath arrow = Polygon({{14.6, 5.8}, {18.4, 9.4}, {14.6, 13.0}});
    return path.united(arrow.united(Stroked(arrow, 0.8)));
}

QPainterPath Symbol(int picture)
{
    switch (picture) {
    case 0:
        return Arrow(false);
    case 1:
        return Arrow(true);
    case 2:
        return SheetOfPaper();
    case 3:
        return Magnifier({9.5, 9.5}, 4.2, 3.4);
    case 4:
        return TriangleOverBar();
    case 5:
        return Spanner();
    case 6:
        return StackedLines();
    case 7:
        return QuestionMark();
    default:
        return MagnifierWithArrow();
    }
}

QImage DrawButton(int picture, const QColor& symbolColour)
{
    QImage image(kCell, kCell, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before anything is blended onto it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, kCell);
    shade.setColorAt(0.0, kDiscTop);
    shade.setColorAt(1.0, kDiscBottom);
    painter.setPen(QPen(kDiscRim, 1.0));
    painter.setBrush(shade);
    // The pen is centred on the ellipse's edge, so half its width comes off the radius: 9.9 + 0.5
    // ends at 10.4 again.
    painter.drawEllipse(kCentre, kDiscRadius - 0.5, kDiscRadius - 0.5);
    // A soft shine on the upper half gives the disc some depth.
    QLinearGradient shine(0, 2, 0, 11);
    shine.setColorAt(0.0, QColor(255, 255, 255, 46));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawEllipse(QRectF(4.0, 1.6, 14.0, 9.0));
    painter.setBrush(symbolColour);
    painter.drawPath(Symbol(picture));
    painter.end();
    return image;
}

} // namespace

QImage DrawToolbarSkin()
{
    QImage skin(kCell * kPictureCount, kCell * 2, QImage::Format_ARGB32_Premultiplied);
    skin.fill(Qt::transparent);
    QPainter painter(&skin);
    for (int picture = 0; picture < kPictureCount; ++picture) {
        painter.drawImage(picture * kCell, 0, DrawButton(picture, kNormalSymbol));
        // Whole-pixel offsets copy the finished cells without resampling; the last one lands at x
        // = 176, y = 22 in the hot row.
        painter.drawImage(picture * kCell, kCell, DrawButton(picture, kHotSymbol));
    }
    painter.end();
    return OnKeyColour(skin, kSkinKey, kEdge);
}
